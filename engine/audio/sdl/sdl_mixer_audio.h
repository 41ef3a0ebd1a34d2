#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/audio/audio_engine.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine {

class QuietAlsa;

// The desktop back end: SDL2_mixer on the default audio device. Only one may exist at a time
// (the mixer is a process-wide device). A file that cannot be loaded logs one line naming it
// and the call does nothing, so a missing sound never stops the game. The voice plays on a
// reserved channel of its own, beside eight for the effects.
class SdlMixerAudio : public AudioEngine {
 public:
  using PathResolver = std::function<std::string(const std::string&)>;

  // Opens the audio device. Null (after one log line, and the reason in `why` when given)
  // when no device opens; the caller then keeps the silent back end. Probing writes nothing
  // to standard error. `resolve_path` maps the game's file names to paths (null: as given).
  // The engine owns the decoded effects until it is destroyed.
  static std::unique_ptr<AudioEngine> create(PathResolver resolve_path, std::string* why = nullptr);

  // Stops all sound and closes the device.
  ~SdlMixerAudio() override;

 private:
  SdlMixerAudio(PathResolver resolve_path, std::unique_ptr<QuietAlsa> quiet_alsa);

  void startMusic(const std::string& file, bool loop) override;
  void stopMusic() override;
  void pauseMusic() override;
  void resumeMusic() override;
  void applyMusicVolume(float volume) override;
  bool musicPlaying() const override;
  unsigned startEffect(const std::string& file, bool loop) override;
  void stopEffects() override;
  void applyEffectsVolume(float volume) override;
  void startVoice(const std::string& file) override;
  void haltVoice() override;
  bool voiceSpeaking() const override;

  std::string resolve(const std::string& file) const;
  void freeMusic();

  // For as long as the device is open: SDL's ALSA driver goes on looking for devices.
  std::unique_ptr<QuietAlsa> quiet_alsa_;
  PathResolver resolve_path_;
  Mix_Music* music_ = nullptr;
  std::map<std::string, Mix_Chunk*> chunks_;  // by resolved path
  std::map<std::string, Mix_Chunk*> voices_;  // the latest lines, by resolved path
  std::deque<std::string> voice_order_;       // their paths, the one said longest ago first
};

}  // namespace engine
