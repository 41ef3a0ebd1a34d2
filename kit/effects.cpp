/*
 * Starts an effect only while `music` is 1, after the optional stop and volume change.
 */
#include "kit/effects.h"

#include "engine/audio/audio_engine.h"
#include "globals/globals.h"

void playEffect(const char* file, Loop loop, EffectStart with) {
  if (music != 1) return;
  engine::AudioEngine& audio = engine::AudioEngine::instance();
  // Comes before the start, or the new effect would be stopped too.
  if (with.stops_others) audio.stopAllEffects();
  if (with.music_volume) audio.setBackgroundMusicVolume(*with.music_volume);
  audio.playEffect(file, loop == Loop::Forever);
  audio.setEffectsVolume(kFullEffectsVolume);
}
