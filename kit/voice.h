#pragma once

#include "kit/line.h"

// The game's rule for the voice, in one place, as effects.h holds the one for effects: a line
// is said only while sound is on (`music` is 1) and the Voice setting is on. The setting is
// kept in the settings store under a key of its own and is on while the store has none, so a
// game that never changes it writes nothing there.

inline constexpr const char* kVoiceSetting = "Voice";

bool voiceOn();
// Writes the setting and flushes the store; turning it off stops the line speaking.
void setVoiceOn(bool on);
// The window's key: the setting the other way round.
void toggleVoice();

// Says `line` (nothing for a null one) when the rule allows it. A line that is still being
// said goes on rather than starting again, so a refusal that comes back on every move of a
// finger, or a second tap, does not stammer.
void say(const Line& line);
// Stops the line speaking, if any.
void silenceVoice();
