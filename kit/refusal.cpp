/*
 * Shows the message box, then says the text; null does neither.
 */
#include "kit/refusal.h"

#include "engine/runtime/message_box.h"
#include "kit/voice.h"

void showRefusal(const Line& text) {
  if (!text) return;
  engine::messageBox(kRefusalTitle, text.text());
  say(text);
}
