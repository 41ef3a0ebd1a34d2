#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <string>

#include "engine/audio/audio_engine.h"
#include "engine/audio/sound_lengths.h"

namespace engine {

// The silent back end of headless runs and tests: plays nothing and keeps what a listener
// would hear, so tests can ask for it after a sequence of calls. It keeps the frame clock for
// the voice: a line speaks for as long as its file plays (read from the file's MP3 headers),
// counted in the frames `update` brings, so the end of a line and the music's duck fall on
// the frames they would on a device.
class RecordingAudio : public AudioEngine {
 public:
  using PathResolver = std::function<std::string(const std::string&)>;
  struct Effect {
    std::string file;
    bool loop = false;
    unsigned id = 0;
  };
  struct Voice {
    std::string file;
    double seconds = 0;      // how long the file plays (0 when it cannot be read)
    bool cut_short = false;  // stopped, or replaced by another line, before its end
  };

  // `resolve_path` maps the game's file names to paths (null: as given); a voice file that
  // cannot be read speaks for no time at all, after one log line.
  explicit RecordingAudio(PathResolver resolve_path = {});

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

  // The latest lines started (at most kKeptEffects), oldest first.
  const std::deque<Voice>& voicesPlayed() const { return voices_played_; }
  // What is left of the line speaking, in seconds (0 when none speaks).
  double voiceLeft() const { return voice_.left(); }
  // The volume the track is mixed at now: the game's music volume times the duck.
  float musicLevel() const { return music_level_; }

 private:
  void startMusic(const std::string& file, bool loop) override;
  void stopMusic() override;
  void pauseMusic() override;
  void resumeMusic() override;
  void applyMusicVolume(float volume) override { music_level_ = volume; }
  bool musicPlaying() const override { return music_started_ && !music_paused_; }
  unsigned startEffect(const std::string& file, bool loop) override;
  void stopEffects() override { effects_running_ = 0; }
  void applyEffectsVolume(float) override {}
  void startVoice(const std::string& file) override;
  void haltVoice() override;
  bool voiceSpeaking() const override { return voice_.speaking(); }
  void advance(float dt) override { voice_.advance(dt); }

  std::string music_file_;
  bool music_loop_ = false;
  bool music_started_ = false;
  bool music_paused_ = false;
  std::deque<Effect> effects_played_;
  unsigned effects_started_ = 0;
  size_t effects_running_ = 0;
  PathResolver resolve_path_;
  SoundLengths lengths_;
  std::deque<Voice> voices_played_;
  VoiceClock voice_;
  float music_level_ = 1;
};

}  // namespace engine
