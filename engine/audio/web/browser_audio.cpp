/*
 * Forwards the SoundGraph calls to C functions on the page's side, turning buses, flags and paths
 * into plain ints and C strings. Decoding is split in two: decode only starts it, and takeDecoded
 * later polls for the outcomes.
 */
#include "engine/audio/web/browser_audio.h"

#include <string>
#include <vector>

#include "engine/core/log.h"

// The page's side (library_web_audio.js).
extern "C" {
int orvane_sound_open();
void orvane_sound_decode(int buffer, const char* path);
// Reports one ended decode through its out parameters and returns the buffer number; 0 ends the
// polling loop, so no buffer may be numbered 0.
int orvane_sound_next_decoded(int* ok, double* seconds, double* bytes, char* error, int error_size);
void orvane_sound_release(int buffer);
int orvane_sound_play(int buffer, int bus, int loop, double offset);
void orvane_sound_stop(int source);
void orvane_sound_gain(int bus, float gain);
int orvane_sound_running();
double orvane_sound_time();
}

namespace engine {
namespace {

class BrowserSoundGraph : public SoundGraph {
 public:
  void decode(int buffer, const std::string& path) override {
    orvane_sound_decode(buffer, path.c_str());
  }

  std::vector<Decoded> takeDecoded() override {
    std::vector<Decoded> out;
    int ok = 0;
    double seconds = 0, bytes = 0;
    char error[256];
    // The locals are reused on each turn; push_back copies the error text before the next call can
    // overwrite it.
    while (const int buffer = orvane_sound_next_decoded(&ok, &seconds, &bytes, error, sizeof error))
      out.push_back({buffer, ok != 0, seconds, static_cast<size_t>(bytes), error});
    return out;
  }

  void release(int buffer) override { orvane_sound_release(buffer); }
  int play(int buffer, Bus bus, bool loop, double offset) override {
    // The bus crosses as its position in the enum (Music 0, Effects 1, Voice 2), so reordering Bus
    // changes what the page receives.
    return orvane_sound_play(buffer, static_cast<int>(bus), loop ? 1 : 0, offset);
  }
  void stop(int source) override { orvane_sound_stop(source); }
  void setGain(Bus bus, float gain) override { orvane_sound_gain(static_cast<int>(bus), gain); }
  bool running() const override { return orvane_sound_running() != 0; }
  double time() const override { return orvane_sound_time(); }
};

}  // namespace

std::unique_ptr<SoundGraph> makeBrowserSoundGraph() {
  if (!orvane_sound_open()) {
    log("audio: this browser has no Web Audio; the game plays silently");
    return nullptr;
  }
  return std::make_unique<BrowserSoundGraph>();
}

}  // namespace engine
