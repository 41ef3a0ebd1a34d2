#include "engine/audio/sdl/sdl_mixer_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/sdl/quiet_alsa.h"
#include "engine/core/log.h"

namespace engine {
namespace {

// Rounds to the nearest mixer step: 0.7 * 128 = 89.6 becomes 90. Nothing is clamped here, and
// SDL_mixer takes a negative volume as a query that changes nothing.
int mixerVolume(float volume) { return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)); }

// The voice has the first channel to itself: reserved, the mixer never gives it to an effect.
constexpr int kVoiceChannel = 0;
constexpr int kEffectChannels = 8;
// Decoded lines kept for the next time they are said (a line is up to a few seconds of PCM).
constexpr size_t kKeptVoices = 8;

}  // namespace

std::unique_ptr<AudioEngine> SdlMixerAudio::create(PathResolver resolve_path, std::string* why) {
  // Outlives the failed probes below (they end with the audio subsystem).
  auto quiet_alsa = std::make_unique<QuietAlsa>();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log("audio: no audio device (%s); sound stays off", SDL_GetError());
    if (why) *why = SDL_GetError();
    return nullptr;
  }
  // Decoders load on demand as well; initialising MP3 early only saves the first track a pause.
  Mix_Init(MIX_INIT_MP3);
  if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    log("audio: cannot open the audio device (%s); sound stays off", Mix_GetError());
    if (why) *why = Mix_GetError();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  Mix_AllocateChannels(kEffectChannels + 1);
  Mix_ReserveChannels(1);
  return std::unique_ptr<AudioEngine>(
      new SdlMixerAudio(std::move(resolve_path), std::move(quiet_alsa)));
}

SdlMixerAudio::SdlMixerAudio(PathResolver resolve_path, std::unique_ptr<QuietAlsa> quiet_alsa)
    : quiet_alsa_(std::move(quiet_alsa)), resolve_path_(std::move(resolve_path)) {}

SdlMixerAudio::~SdlMixerAudio() {
  Mix_HaltChannel(-1);
  freeMusic();
  for (auto& [path, chunk] : chunks_) Mix_FreeChunk(chunk);
  for (auto& [path, chunk] : voices_) Mix_FreeChunk(chunk);
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::string SdlMixerAudio::resolve(const std::string& file) const {
  return resolve_path_ ? resolve_path_(file) : file;
}

void SdlMixerAudio::freeMusic() {
  if (!music_) return;
  Mix_HaltMusic();
  Mix_FreeMusic(music_);
  music_ = nullptr;
}

void SdlMixerAudio::startMusic(const std::string& file, bool loop) {
  freeMusic();
  const std::string path = resolve(file);
  music_ = Mix_LoadMUS(path.c_str());
  if (!music_) {
    log("audio: cannot load music %s (%s)", path.c_str(), Mix_GetError());
    return;
  }
  // For music 1 means one play; for a channel the count is of extra repeats, so there 0 means one
  // play.
  if (Mix_PlayMusic(music_, loop ? -1 : 1) != 0) {
    log("audio: cannot play music %s (%s)", path.c_str(), Mix_GetError());
  }
}

void SdlMixerAudio::stopMusic() { freeMusic(); }

void SdlMixerAudio::pauseMusic() { Mix_PauseMusic(); }

void SdlMixerAudio::resumeMusic() { Mix_ResumeMusic(); }

void SdlMixerAudio::applyMusicVolume(float volume) { Mix_VolumeMusic(mixerVolume(volume)); }

// Mix_PlayingMusic stays true for paused music, so the pause needs its own test.
bool SdlMixerAudio::musicPlaying() const { return Mix_PlayingMusic() && !Mix_PausedMusic(); }

unsigned SdlMixerAudio::startEffect(const std::string& file, bool loop) {
  const std::string path = resolve(file);
  // A new path inserts a null entry that the load fills in; a failed load erases it again, so the
  // next call retries.
  Mix_Chunk*& chunk = chunks_[path];
  if (!chunk) chunk = Mix_LoadWAV(path.c_str());
  if (!chunk) {
    chunks_.erase(path);
    log("audio: cannot load effect %s (%s)", path.c_str(), Mix_GetError());
    return 0;
  }
  // The result is the channel plus one, which keeps 0 for "nothing started": channel 0 gives 1.
  const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
  // All channels busy: the effect is dropped, as a mixer does; not worth a log line.
  return channel < 0 ? 0 : static_cast<unsigned>(channel) + 1;
}

// Every channel but the voice's.
void SdlMixerAudio::stopEffects() {
  for (int c = kVoiceChannel + 1; c <= kEffectChannels; ++c) Mix_HaltChannel(c);
}

void SdlMixerAudio::applyEffectsVolume(float volume) {
  for (int c = kVoiceChannel + 1; c <= kEffectChannels; ++c) Mix_Volume(c, mixerVolume(volume));
}

void SdlMixerAudio::startVoice(const std::string& file) {
  const std::string path = resolve(file);
  Mix_Chunk* chunk = nullptr;
  if (auto kept = voices_.find(path); kept != voices_.end()) {
    chunk = kept->second;
    voice_order_.erase(std::find(voice_order_.begin(), voice_order_.end(), path));
  } else {
    chunk = Mix_LoadWAV(path.c_str());
    if (!chunk) {
      log("audio: cannot load voice %s (%s)", path.c_str(), Mix_GetError());
      return;
    }
    voices_[path] = chunk;
  }
  voice_order_.push_back(path);
  // The line about to play is the newest, and the one before it was halted: what goes is
  // silent.
  while (voice_order_.size() > kKeptVoices) {
    Mix_FreeChunk(voices_[voice_order_.front()]);
    voices_.erase(voice_order_.front());
    voice_order_.pop_front();
  }
  if (Mix_PlayChannel(kVoiceChannel, chunk, 0) < 0)
    log("audio: cannot play voice %s (%s)", path.c_str(), Mix_GetError());
}

void SdlMixerAudio::haltVoice() { Mix_HaltChannel(kVoiceChannel); }

// Asked from the game thread once a frame: the line's end needs no call-back from the
// mixer's thread.
bool SdlMixerAudio::voiceSpeaking() const { return Mix_Playing(kVoiceChannel) != 0; }

}  // namespace engine
