#pragma once

#include <cstddef>
#include <deque>
#include <string>

#include "engine/audio/audio_engine.h"

namespace engine {

// The silent back end of headless runs and tests: plays nothing and keeps what a listener
// would hear, so tests can ask for it after a sequence of calls.
class RecordingAudio : public AudioEngine {
 public:
  struct Effect {
    std::string file;
    bool loop = false;
    unsigned id = 0;
  };

  // The last track started (kept after a stop, as a record of what played).
  const std::string& musicFile() const { return music_file_; }
  bool musicLoops() const { return music_loop_; }
  bool musicStarted() const { return music_started_; }
  bool musicPaused() const { return music_paused_; }
  // How many of the latest effects the record keeps: a run of any length holds no more.
  static constexpr size_t kKeptEffects = 1024;

  // The latest effects started (at most kKeptEffects), oldest first; `stopAllEffects` ends
  // them but keeps the record.
  const std::deque<Effect>& effectsPlayed() const { return effects_played_; }
  // Effects started since the last stop of all effects.
  size_t effectsRunning() const { return effects_running_; }

 private:
  void startMusic(const std::string& file, bool loop) override;
  void stopMusic() override;
  void pauseMusic() override;
  void resumeMusic() override;
  void applyMusicVolume(float) override {}
  bool musicPlaying() const override { return music_started_ && !music_paused_; }
  unsigned startEffect(const std::string& file, bool loop) override;
  void stopEffects() override { effects_running_ = 0; }
  void applyEffectsVolume(float) override {}

  std::string music_file_;
  bool music_loop_ = false;
  bool music_started_ = false;
  bool music_paused_ = false;
  std::deque<Effect> effects_played_;
  unsigned effects_started_ = 0;
  size_t effects_running_ = 0;
};

}  // namespace engine
