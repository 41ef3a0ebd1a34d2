/*
 * Turns the engine's sound calls into requests that wait until they can be heard. A start call
 * records a Sound with the frame time it was asked at and requests its buffer; startDue plays
 * waiting sounds once the graph runs and their buffers are ready. advance moves the frame clock,
 * takes in ended decodes, forgets finished effects and tries startDue again. Sounds name their
 * buffers by resolved path, which is how trim knows what it must keep.
 */
#include "engine/audio/web/web_audio.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"

namespace engine {

using Bus = SoundGraph::Bus;

WebAudio::WebAudio(std::unique_ptr<SoundGraph> graph, PathResolver resolve_path,
                   size_t buffer_budget)
    : resolve_path_(std::move(resolve_path)), budget_(buffer_budget), graph_(std::move(graph)) {}

WebAudio::~WebAudio() {
  stopMusic();
  stopEffects();
  if (voice_) stopSource(*voice_);
  for (const auto& [path, b] : buffers_) graph_->release(b.id);
}

std::string WebAudio::resolve(const std::string& file) const {
  return resolve_path_ ? resolve_path_(file) : file;
}

// Callers store the path in a Sound first, so the trim in here finds it in use. A failed entry is
// not decoded again while it stays in the map.
WebAudio::Buffer& WebAudio::bufferFor(const std::string& path) {
  auto [it, added] = buffers_.try_emplace(path);
  Buffer& b = it->second;
  b.used = ++uses_;
  if (added) {
    b.id = ++next_buffer_;
    graph_->decode(b.id, path);
    trim();
  }
  return b;
}

const WebAudio::Buffer* WebAudio::ready(const std::string& path) const {
  const auto it = buffers_.find(path);
  return it != buffers_.end() && it->second.state == Buffer::State::Ready ? &it->second : nullptr;
}

void WebAudio::stopSource(Sound& sound) {
  // Above 0 is a graph source, 0 waits to be started and -1 could not be played. Going back to 0
  // is what lets startDue start a paused track again.
  if (sound.source > 0) graph_->stop(sound.source);
  sound.source = 0;
}

void WebAudio::startMusic(const std::string& file, bool loop) {
  stopMusic();
  music_ = Sound{resolve(file), loop, clock_};
  bufferFor(music_->path);
  startDue();
}

void WebAudio::stopMusic() {
  if (music_) stopSource(*music_);
  music_.reset();
  music_paused_ = false;
  music_from_ = 0;
}

// Like a mixer, pausing with no track playing changes nothing.
void WebAudio::pauseMusic() {
  if (!music_ || music_paused_) return;
  music_paused_ = true;
  // The track has not been started since the last pause or start, so music_from_ already holds the
  // right place.
  if (music_->source <= 0) return;
  const Buffer* b = ready(music_->path);
  const double seconds = b ? b->seconds : 0;
  const double at = graph_->time() - music_origin_;
  // A 10 second track paused 25 seconds after its origin resumes at 5 when it loops, and at its
  // end, 10, when it does not.
  music_from_ =
      !(seconds > 0) ? 0 : (music_->loop ? std::fmod(at, seconds) : std::min(at, seconds));
  stopSource(*music_);
}

void WebAudio::resumeMusic() {
  music_paused_ = false;
  startDue();
}

void WebAudio::applyMusicVolume(float volume) { graph_->setGain(Bus::Music, volume); }

unsigned WebAudio::startEffect(const std::string& file, bool loop) {
  if (effects_.size() >= kMaxEffects) return 0;
  // 0 tells the caller that no effect started, so the counter skips it when it wraps.
  if (++next_effect_ == 0) ++next_effect_;
  effects_.push_back(Sound{resolve(file), loop, clock_, 0, next_effect_});
  const unsigned id = next_effect_;
  bufferFor(effects_.back().path);
  startDue();
  return id;
}

void WebAudio::stopEffects() {
  for (Sound& e : effects_) stopSource(e);
  effects_.clear();
}

void WebAudio::applyEffectsVolume(float volume) { graph_->setGain(Bus::Effects, volume); }

void WebAudio::startVoice(const std::string& file) {
  // The line before may still be heard where it started late.
  if (voice_) stopSource(*voice_);
  voice_ = Sound{resolve(file), false, clock_};
  // The line's time runs from the request, even while its buffer decodes or the context is silent.
  voice_clock_.start(lengths_.secondsOf(voice_->path));
  bufferFor(voice_->path);
  startDue();
}

void WebAudio::haltVoice() {
  if (voice_) stopSource(*voice_);
  voice_.reset();
  voice_clock_.halt();
}

void WebAudio::advance(float dt) {
  if (dt > 0) clock_ += dt;
  voice_clock_.advance(dt);
  // Outcomes come first so that a buffer just decoded can play in this frame, and ended effects go
  // before startDue could start them late.
  takeDecoded();
  forgetEnded();
  startDue();
}

void WebAudio::takeDecoded() {
  for (const SoundGraph::Decoded& d : graph_->takeDecoded()) {
    const auto it = std::find_if(buffers_.begin(), buffers_.end(),
                                 [&](const auto& entry) { return entry.second.id == d.buffer; });
    if (it == buffers_.end() || it->second.state != Buffer::State::Decoding) {
      graph_->release(d.buffer);
      continue;
    }
    Buffer& b = it->second;
    if (!d.ok) {
      b.state = Buffer::State::Failed;
      log("audio: cannot play %s (%s)", it->first.c_str(), d.error.c_str());
      continue;
    }
    b.state = Buffer::State::Ready;
    b.seconds = d.seconds;
    b.bytes = d.bytes;
    buffer_bytes_ += d.bytes;
  }
  // A buffer's size is known only once it is decoded, so the budget is checked again here.
  trim();
}

void WebAudio::forgetEnded() {
  // Measured on the frame clock, so effects end even when nothing is heard. A failed buffer ends a
  // loop too; a one-shot with no known length stays until its decode ends.
  std::erase_if(effects_, [&](const Sound& e) {
    const auto b = buffers_.find(e.path);
    if (b == buffers_.end() || b->second.state == Buffer::State::Failed) return true;
    if (e.loop) return false;
    // The file's own length where its headers give one; else the decoded buffer's.
    double seconds = lengths_.secondsOf(e.path);
    if (seconds < 0 && b->second.state == Buffer::State::Ready) seconds = b->second.seconds;
    return seconds >= 0 && clock_ - e.asked_at >= seconds;
  });
}

void WebAudio::play(Sound& sound, const Buffer& buffer, Bus bus, double offset) {
  sound.source = graph_->play(buffer.id, bus, sound.loop, offset);
  // Not tried again at every frame.
  if (sound.source == 0) sound.source = -1;
}

// A sound that starts only a few frames after it was asked for (its buffer was decoding)
// starts from its beginning: the delay is not heard, a cut attack would be.
double WebAudio::reached(const Sound& sound) const {
  const double at = clock_ - sound.asked_at;
  return at > kLateStart ? at : 0;
}

void WebAudio::startDue() {
  // Requests keep source 0 meanwhile, and a later advance picks them up.
  if (!graph_->running()) return;
  if (music_ && !music_paused_ && music_->source == 0) {
    if (const Buffer* b = ready(music_->path)) {
      play(*music_, *b, Bus::Music, music_from_);
      // The graph time at which the track's beginning would have played: resumed at time 100 from
      // 5 seconds in, the origin is 95, and a pause at 103 gives 8.
      music_origin_ = graph_->time() - music_from_;
    }
  }
  for (Sound& e : effects_) {
    if (e.source != 0) continue;
    if (const Buffer* b = ready(e.path)) {
      // A loop starts from its beginning however late it is; a one-shot whose whole length has
      // passed is not started.
      if (e.loop)
        play(e, *b, Bus::Effects, 0);
      else if (clock_ - e.asked_at < b->seconds)
        play(e, *b, Bus::Effects, reached(e));
    }
  }
  if (voice_ && voice_->source == 0 && voice_clock_.speaking()) {
    if (const Buffer* b = ready(voice_->path)) play(*voice_, *b, Bus::Voice, reached(*voice_));
  }
}

bool WebAudio::inUse(const std::string& path) const {
  if (music_ && music_->path == path) return true;
  if (voice_ && voice_->path == path) return true;
  return std::any_of(effects_.begin(), effects_.end(),
                     [&](const Sound& e) { return e.path == path; });
}

void WebAudio::trim() {
  // Drops the least recently used buffer until both limits hold. Buffers that are decoding or in
  // use are passed over, so the total can stay above the budget when nothing else is left.
  while (buffer_bytes_ > budget_ || buffers_.size() > kMaxBuffers) {
    auto oldest = buffers_.end();
    for (auto it = buffers_.begin(); it != buffers_.end(); ++it) {
      if (it->second.state == Buffer::State::Decoding || inUse(it->first)) continue;
      if (oldest == buffers_.end() || it->second.used < oldest->second.used) oldest = it;
    }
    if (oldest == buffers_.end()) return;
    graph_->release(oldest->second.id);
    buffer_bytes_ -= oldest->second.bytes;
    buffers_.erase(oldest);
  }
}

}  // namespace engine
