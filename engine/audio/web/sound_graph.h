#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace engine {

// What WebAudio asks of the browser's Web Audio: buffers decoded from files, sources that play
// a buffer through one of three gain nodes, and whether the context runs. An interface, so
// that the back end's rules (what the page's first touch starts, what a buffer still decoding
// owes) are tested natively on a graph of the test's; the page's is made by browser_audio.h.
class SoundGraph {
 public:
  enum class Bus { Music, Effects, Voice };
  // The outcome of a decode.
  struct Decoded {
    int buffer = 0;
    bool ok = false;
    double seconds = 0;  // how long the buffer plays
    size_t bytes = 0;    // what its samples take
    std::string error;   // why it failed
  };

  virtual ~SoundGraph() = default;

  // Starts decoding the file at `path` into `buffer` (a number of the caller's, unused by
  // any other); the outcome comes later through takeDecoded.
  virtual void decode(int buffer, const std::string& path) = 0;
  // The decodes that ended since the last call, in the order they ended.
  virtual std::vector<Decoded> takeDecoded() = 0;
  // Lets go of a buffer, whatever became of it (a decode still going on is forgotten).
  virtual void release(int buffer) = 0;
  // Plays the decoded `buffer` through `bus` from `offset` seconds into it (a looping one
  // then goes on from its start); a source number, or 0 when it cannot. A one-shot source
  // ends by itself.
  virtual int play(int buffer, Bus bus, bool loop, double offset) = 0;
  // Stops a source; nothing when it has ended.
  virtual void stop(int source) = 0;
  virtual void setGain(Bus bus, float gain) = 0;
  // Whether sound is heard now: the browser let the context start (the page's first touch)
  // and the page is shown.
  virtual bool running() const = 0;
  // The context's clock in seconds, which stands still while it does not run.
  virtual double time() const = 0;
};

}  // namespace engine
