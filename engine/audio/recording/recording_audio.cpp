/*
 * Plays nothing: the music calls set a few flags, while effects and voice lines go into bounded
 * lists that tests read back. A voice line takes its length from its file when it starts, and from
 * then on the voice clock alone decides whether it still speaks.
 */
#include "engine/audio/recording/recording_audio.h"

#include <algorithm>

#include "engine/core/log.h"

namespace engine {

RecordingAudio::RecordingAudio(PathResolver resolve_path)
    : resolve_path_(std::move(resolve_path)), lengths_([](const std::string& path) {
        log("audio: cannot read the voice file %s", path.c_str());
      }) {}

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
  // Makes room before the push: the 1025th effect drops the one with id 1 and leaves ids 2 to
  // 1025.
  if (effects_played_.size() == kKeptEffects) effects_played_.pop_front();
  effects_played_.push_back({file, loop, id});
  ++effects_running_;
  return id;
}

// A file that cannot be read speaks for no time at all.
void RecordingAudio::startVoice(const std::string& file) {
  const double seconds =
      std::max(0.0, lengths_.secondsOf(resolve_path_ ? resolve_path_(file) : file));
  if (voices_played_.size() == kKeptEffects) voices_played_.pop_front();
  voices_played_.push_back({file, seconds, false});
  voice_.start(seconds);
}

void RecordingAudio::haltVoice() {
  // Asks the clock before halting it, since afterwards a cut line would look like one that had run
  // out.
  if (voice_.speaking() && !voices_played_.empty()) voices_played_.back().cut_short = true;
  voice_.halt();
}

}  // namespace engine
