#pragma once

#include "kit/line.h"

// The title every refusal of the game is shown under.
inline constexpr const char* kRefusalTitle = "Message";

// Shows `text` in the platform's message box under kRefusalTitle, and says it (voice.h).
void showRefusal(const Line& text);
