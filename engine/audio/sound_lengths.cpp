/*
 * Keeps file lengths in a map filled on first request, and counts a spoken line down by frame
 * time.
 */
#include "engine/audio/sound_lengths.h"

#include <algorithm>

#include "engine/audio/mp3_length.h"

namespace engine {

double SoundLengths::secondsOf(const std::string& path) {
  if (auto known = seconds_.find(path); known != seconds_.end()) return known->second;
  const double seconds = mp3FileSeconds(path);
  if (seconds < 0 && unreadable_) unreadable_(path);
  // A full map is emptied whole, so an unreadable path may be reported again.
  if (seconds_.size() == kKept) seconds_.clear();
  seconds_[path] = seconds;
  return seconds;
}

// A remainder below a microsecond is rounding, not sound.
void VoiceClock::advance(float dt) {
  left_ = std::max(0.0, left_ - static_cast<double>(dt));
  if (left_ < 1e-6) left_ = 0;
}

}  // namespace engine
