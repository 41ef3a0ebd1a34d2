#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/audio_engine.h"
#include "engine/audio/sound_lengths.h"
#include "engine/audio/web/sound_graph.h"

namespace engine {

// The browser's back end: files decoded by the browser, played through a Web Audio graph
// (sound_graph.h) with a gain node each for the music, the effects and the voice.
//
// A page may not make sound before its first touch, and decoding takes a while, so what the
// game asks for is kept as what is meant to play, and a sound starts once the graph runs and
// its buffer is decoded. The music and the looping effects then start from their beginning
// (the music from where it was paused); a one-shot effect or a line starts at the point it
// has reached by the game's clock, so it ends when the game expects it to (from its
// beginning when it is only a few frames late), and one that has ended by then is not played
// late. Everything the game can see (the music playing, a line
// speaking) follows what is meant to play, timed by the game's frames as the silent back end
// times it, never whether the browser lets it be heard: a page traces as a headless run does.
//
// Decoded buffers are kept up to a budget of bytes, the ones used longest ago going first
// (never one that is meant to play). A file that cannot be read or decoded logs one line and
// plays nothing; it is not tried again while it is remembered.
class WebAudio : public AudioEngine {
 public:
  using PathResolver = std::function<std::string(const std::string&)>;

  // Sound through `graph`; `resolve_path` maps the game's names to the paths the graph reads
  // (null: as given). Decoded buffers take at most about `buffer_budget` bytes.
  WebAudio(std::unique_ptr<SoundGraph> graph, PathResolver resolve_path,
           size_t buffer_budget = kBufferBudget);
  // Stops every source and lets go of every buffer.
  ~WebAudio() override;
  WebAudio(const WebAudio&) = delete;
  WebAudio& operator=(const WebAudio&) = delete;

  // The whole game's sounds decoded take about 10 MB.
  static constexpr size_t kBufferBudget = 24u << 20;
  // Buffers remembered at most (decoded or failed).
  static constexpr size_t kMaxBuffers = 64;
  // Effects meant to play at once at most; beyond it a new one is dropped, as a mixer drops
  // one when all its channels are busy.
  static constexpr size_t kMaxEffects = 32;

  // How late a one-shot sound may start and still start from its beginning (seconds).
  static constexpr double kLateStart = 0.1;

  // The decoded bytes kept, and how many files are remembered (decoded, decoding or failed).
  size_t bufferBytes() const { return buffer_bytes_; }
  size_t buffers() const { return buffers_.size(); }

 private:
  struct Buffer {
    enum class State { Decoding, Ready, Failed };
    int id = 0;
    State state = State::Decoding;
    double seconds = 0;
    size_t bytes = 0;
    uint64_t used = 0;  // when it was last asked for (a count)
  };
  // A sound meant to play, and its source once it does.
  struct Sound {
    std::string path;
    bool loop = false;
    double asked_at = 0;  // the game's clock
    int source = 0;       // 0 before it starts; -1 when the graph could not start it
    unsigned id = 0;
  };

  void startMusic(const std::string& file, bool loop) override;
  void stopMusic() override;
  void pauseMusic() override;
  void resumeMusic() override;
  void applyMusicVolume(float volume) override;
  bool musicPlaying() const override { return music_ && !music_paused_; }
  unsigned startEffect(const std::string& file, bool loop) override;
  void stopEffects() override;
  void applyEffectsVolume(float volume) override;
  void startVoice(const std::string& file) override;
  void haltVoice() override;
  bool voiceSpeaking() const override { return voice_clock_.speaking(); }
  void advance(float dt) override;

  std::string resolve(const std::string& file) const;
  // The buffer of `path`, its decode started when it is new; marks it used.
  Buffer& bufferFor(const std::string& path);
  // The buffer of `path` when it is decoded.
  const Buffer* ready(const std::string& path) const;
  void takeDecoded();
  // Forgets the one-shot effects that have played to their end by the game's clock.
  void forgetEnded();
  // Starts what is meant to play and can: the graph runs and its buffer is decoded.
  void startDue();
  bool inUse(const std::string& path) const;
  // Lets go of the buffers used longest ago while over the budget.
  void trim();
  // Where a one-shot sound starting now starts in its file.
  double reached(const Sound& sound) const;
  void play(Sound& sound, const Buffer& buffer, SoundGraph::Bus bus, double offset);
  void stopSource(Sound& sound);

  PathResolver resolve_path_;
  size_t budget_;
  SoundLengths lengths_;
  double clock_ = 0;  // the game's time, from the frames update brings

  std::map<std::string, Buffer> buffers_;  // by path
  int next_buffer_ = 0;
  uint64_t uses_ = 0;
  size_t buffer_bytes_ = 0;

  std::optional<Sound> music_;
  bool music_paused_ = false;
  double music_from_ = 0;    // where in the track it starts when it next starts
  double music_origin_ = 0;  // the graph's time at the track's start, while it plays
  std::vector<Sound> effects_;
  unsigned next_effect_ = 0;
  std::optional<Sound> voice_;
  VoiceClock voice_clock_;

  // Last, so that it goes first: nothing plays on through the rest's destruction.
  std::unique_ptr<SoundGraph> graph_;
};

}  // namespace engine
