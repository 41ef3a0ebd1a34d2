#pragma once

#include <functional>
#include <map>
#include <string>

namespace engine {

// How long sound files play, read once per file from their MP3 headers (mp3_length.h) and
// kept: the back ends that learn from no device when a sound ends (the silent one, and the
// browser's, whose sound may not play at all before the page's first touch) time sounds by
// the game's frames with these lengths, so a line ends on the same frame in each.
class SoundLengths {
 public:
  // Told once per path that cannot be read (null: nothing is said).
  using Unreadable = std::function<void(const std::string& path)>;
  explicit SoundLengths(Unreadable unreadable = {}) : unreadable_(std::move(unreadable)) {}

  // Seconds the file at `path` plays; negative when it cannot be read.
  double secondsOf(const std::string& path);
  // How many lengths are kept at most: a game has a few dozen sounds, and a run of made-up
  // names keeps no more.
  static constexpr size_t kKept = 1024;

 private:
  Unreadable unreadable_;
  std::map<std::string, double> seconds_;
};

// A spoken line's time by the game's frames: its length counted down by the frames the
// engine's update brings. A line whose end falls within a frame ends on that frame, as a
// device's buffer would play it out.
class VoiceClock {
 public:
  void start(double seconds) { left_ = seconds > 0 ? seconds : 0; }
  void halt() { left_ = 0; }
  void advance(float dt);
  bool speaking() const { return left_ > 0; }
  // What is left of the line, in seconds (0 when none speaks).
  double left() const { return left_; }

 private:
  double left_ = 0;
};

}  // namespace engine
