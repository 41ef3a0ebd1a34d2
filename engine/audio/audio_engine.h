#pragma once

#include <memory>
#include <string>

namespace engine {

// Background music and sound effects. The public calls are the same for every back end: they
// write the trace line (volumes as the game gave them) and clamp volumes to 0..1, then hand the
// clamped request to the back end's hooks. Keeping that in one place means the silent back end
// of headless runs and the SDL2_mixer one of the desktop trace identically.
class AudioEngine {
 public:
  // The process-wide engine. Until a back end is installed it is a silent recording one, so
  // game code can always call it.
  static AudioEngine& instance();
  // Replaces (and destroys) the process-wide engine; null puts a fresh silent one in its place,
  // which is how a program releases the audio device before it exits.
  static void install(std::unique_ptr<AudioEngine> engine);

  virtual ~AudioEngine() = default;

  // Starts `file` as the background track, replacing the current one.
  void playBackgroundMusic(const std::string& file, bool loop);
  void stopBackgroundMusic();
  void pauseBackgroundMusic();
  void resumeBackgroundMusic();
  void setBackgroundMusicVolume(float volume);
  float backgroundMusicVolume() const { return music_volume_; }
  // True while a track is playing and not paused.
  bool isBackgroundMusicPlaying() const { return musicPlaying(); }

  // Starts an effect; returns its id (0 when the back end could not start it).
  unsigned playEffect(const std::string& file, bool loop = false);
  void stopAllEffects();
  void setEffectsVolume(float volume);
  float effectsVolume() const { return effects_volume_; }

 protected:
  AudioEngine() = default;

 private:
  // Back-end hooks; volumes arrive clamped to 0..1.
  virtual void startMusic(const std::string& file, bool loop) = 0;
  virtual void stopMusic() = 0;
  virtual void pauseMusic() = 0;
  virtual void resumeMusic() = 0;
  virtual void applyMusicVolume(float volume) = 0;
  virtual bool musicPlaying() const = 0;
  virtual unsigned startEffect(const std::string& file, bool loop) = 0;
  virtual void stopEffects() = 0;
  virtual void applyEffectsVolume(float volume) = 0;

  float music_volume_ = 1;
  float effects_volume_ = 1;
};

}  // namespace engine
