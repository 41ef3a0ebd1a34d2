/*
 * Keeps a process-wide pointer to the application object constructed last, which instance()
 * returns until that object is destroyed.
 */
#include "engine/runtime/application.h"

#include "engine/core/log.h"

namespace engine {
namespace {
Application* g_app = nullptr;
}

Application::Application() {
  if (g_app) log("a second application delegate replaces the first");
  g_app = this;
}

Application::~Application() {
  if (g_app == this) g_app = nullptr;
}

Application* Application::instance() { return g_app; }

}  // namespace engine
