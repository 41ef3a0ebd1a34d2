/*
 * Writes each message box to the trace first, then hands it to the installed presenter; with none
 * installed, the trace is all.
 */
#include "engine/runtime/message_box.h"

#include "engine/core/log.h"

namespace engine {
namespace {
MessageBoxPresenter& presenter() {
  static MessageBoxPresenter p;
  return p;
}
}  // namespace

void setMessageBoxPresenter(MessageBoxPresenter p) { presenter() = std::move(p); }

void messageBox(const std::string& title, const std::string& text) {
  trace("message", title + " | " + text);
  if (presenter()) presenter()(title, text);
}

}  // namespace engine
