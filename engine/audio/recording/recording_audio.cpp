/*
 * Stands in for a real player by turning each hook into a change of plain fields.
 */
#include "engine/audio/recording/recording_audio.h"

namespace engine {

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
  // Ids start at 1, leaving 0 free to mean failure, and are not reset by a stop.
  const unsigned id = ++effects_started_;
  // The 1025th effect pushes out the first.
  if (effects_played_.size() == kKeptEffects) effects_played_.pop_front();
  effects_played_.push_back({file, loop, id});
  ++effects_running_;
  return id;
}

}  // namespace engine
