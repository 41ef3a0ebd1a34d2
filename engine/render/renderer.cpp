/*
 * Keeps one process-wide renderer pointer without owning it; null until set.
 */
#include "engine/render/renderer.h"

namespace engine {

namespace {
Renderer* g_current = nullptr;
}

Renderer* Renderer::current() { return g_current; }
void Renderer::setCurrent(Renderer* r) { g_current = r; }

}  // namespace engine
