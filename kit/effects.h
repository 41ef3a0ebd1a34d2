#pragma once

#include <optional>

// The game's sound rule for effects, in one place: an effect is heard only while sound is on
// (`music` is 1), and each one starts at the full effects volume.

// The effects volume every effect starts at: 100, which the audio layer holds at its maximum.
inline constexpr float kFullEffectsVolume = 100;

enum class Loop { Once, Forever };

// What goes with an effect as it starts; both happen only while sound is on.
struct EffectStart {
  bool stops_others = false;          // the effects that play are stopped first
  std::optional<float> music_volume;  // the background track's volume is set first
};

// With sound on: stops the others and sets the music volume where `with` says so, starts
// `file` (looping or once) and sets the effects volume to kFullEffectsVolume. With sound off
// it does nothing at all, so a muted game leaves every volume at 0.
void playEffect(const char* file, Loop loop, EffectStart with = {});
