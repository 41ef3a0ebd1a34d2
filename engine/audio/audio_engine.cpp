/*
 * Playback calls write their trace line, update the state kept here and then reach the back end
 * through a private hook. The game's music volume and the duck factor are stored apart and
 * multiplied when either is set, so ducking never loses the volume the game asked for. The duck
 * moves only in update(), which therefore has to run once a frame.
 */
#include "engine/audio/audio_engine.h"

#include <algorithm>

#include "engine/audio/recording/recording_audio.h"
#include "engine/core/log.h"

namespace engine {
namespace {

std::unique_ptr<AudioEngine>& slot() {
  static std::unique_ptr<AudioEngine> engine;
  return engine;
}

// NaN counts as silence, so a bad volume never reaches a back end.
float clampVolume(float v) { return v >= 1 ? 1.f : (v > 0 ? v : 0.f); }

const char* loopFlag(bool loop) { return loop ? "1" : "0"; }

}  // namespace

AudioEngine& AudioEngine::instance() {
  if (!slot()) slot() = std::make_unique<RecordingAudio>();
  return *slot();
}

void AudioEngine::install(std::unique_ptr<AudioEngine> engine) {
  slot().reset();  // the old back end lets go of the device before a new one may need it
  slot() = engine ? std::move(engine) : std::make_unique<RecordingAudio>();
}

void AudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
  trace("audio", "music play " + file + " loop=" + loopFlag(loop));
  startMusic(file, loop);
}

void AudioEngine::stopBackgroundMusic() {
  trace("audio", "music stop");
  stopMusic();
}

void AudioEngine::pauseBackgroundMusic() {
  trace("audio", "music pause");
  pauseMusic();
}

void AudioEngine::resumeBackgroundMusic() {
  trace("audio", "music resume");
  resumeMusic();
}

void AudioEngine::setBackgroundMusicVolume(float volume) {
  // Traced as given, then clamped: 1.5 is traced as it came but stored as 1.
  trace("audio", "music volume " + fmtNumber(volume));
  music_volume_ = clampVolume(volume);
  applyMusicVolume(music_volume_ * duck_);
}

unsigned AudioEngine::playEffect(const std::string& file, bool loop) {
  trace("audio", "effect play " + file + " loop=" + loopFlag(loop));
  if (loop) looping_effect_ = true;
  return startEffect(file, loop);
}

void AudioEngine::stopAllEffects() {
  trace("audio", "effect stop all");
  looping_effect_ = false;
  stopEffects();
}

void AudioEngine::setEffectsVolume(float volume) {
  trace("audio", "effect volume " + fmtNumber(volume));
  effects_volume_ = clampVolume(volume);
  applyEffectsVolume(effects_volume_);
}

void AudioEngine::playVoice(const std::string& file) {
  stopVoice();
  trace("audio", "voice play " + file);
  voice_file_ = file;
  startVoice(file);
}

void AudioEngine::stopVoice() {
  if (!voiceSpeaking()) return;
  trace("audio", "voice stop");
  haltVoice();
}

void AudioEngine::update(float dt) {
  // The back end's time moves first, so a line that ends in this frame already counts as silent
  // below.
  advance(dt);
  // Written as a negation so that a NaN time is turned away too.
  if (!(dt > 0)) return;
  const float range = 1 - kVoiceDuck;
  // At dt 0.05 the step down is 0.65 * 0.05 / 0.1 = 0.325, so the factor falls from 1 to 0.35 in
  // about two frames. Stopping exactly on the limit lets the equality test spare the hook once the
  // duck has settled.
  const float duck = voiceSpeaking() ? std::max(kVoiceDuck, duck_ - range * dt / kDuckAttack)
                                     : std::min(1.f, duck_ + range * dt / kDuckRelease);
  if (duck == duck_) return;
  duck_ = duck;
  applyMusicVolume(music_volume_ * duck_);
}

}  // namespace engine
