#include "engine/audio/recording/recording_audio.h"

#include <algorithm>

#include "engine/audio/mp3_length.h"
#include "engine/core/log.h"

namespace engine {

RecordingAudio::RecordingAudio(PathResolver resolve_path)
    : resolve_path_(std::move(resolve_path)) {}

void RecordingAudio::startMusic(const std::string& file, bool loop) {
  music_file_ = file;
  music_loop_ = loop;
  music_started_ = true;
  music_paused_ = false;
}

void RecordingAudio::stopMusic() {
  music_started_ = false;
  music_paused_ = false;
}

// Like a mixer, pausing or resuming with no track playing changes nothing.
void RecordingAudio::pauseMusic() { music_paused_ = music_started_; }

void RecordingAudio::resumeMusic() { music_paused_ = false; }

unsigned RecordingAudio::startEffect(const std::string& file, bool loop) {
  const unsigned id = ++effects_started_;
  if (effects_played_.size() == kKeptEffects) effects_played_.pop_front();
  effects_played_.push_back({file, loop, id});
  ++effects_running_;
  return id;
}

double RecordingAudio::secondsOf(const std::string& file) {
  if (auto known = seconds_.find(file); known != seconds_.end()) return known->second;
  const std::string path = resolve_path_ ? resolve_path_(file) : file;
  double seconds = mp3FileSeconds(path);
  if (seconds < 0) {
    log("audio: cannot read the voice file %s", path.c_str());
    seconds = 0;
  }
  // Names come from the game's own table; the bound only keeps a run of made-up names small.
  if (seconds_.size() == kKeptEffects) seconds_.clear();
  seconds_[file] = seconds;
  return seconds;
}

void RecordingAudio::startVoice(const std::string& file) {
  const double seconds = secondsOf(file);
  if (voices_played_.size() == kKeptEffects) voices_played_.pop_front();
  voices_played_.push_back({file, seconds, false});
  voice_left_ = seconds;
}

void RecordingAudio::haltVoice() {
  if (voice_left_ > 0 && !voices_played_.empty()) voices_played_.back().cut_short = true;
  voice_left_ = 0;
}

// A line whose end falls within a frame ends on that frame, as a device's buffer would play
// it out; a remainder below a microsecond is rounding, not sound.
void RecordingAudio::advance(float dt) {
  voice_left_ = std::max(0.0, voice_left_ - static_cast<double>(dt));
  if (voice_left_ < 1e-6) voice_left_ = 0;
}

}  // namespace engine
