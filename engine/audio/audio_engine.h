#pragma once

#include <memory>
#include <string>

namespace engine {

// Background music, sound effects and a voice. The public calls are the same for every back
// end: they write the trace line (volumes as the game gave them) and clamp volumes to 0..1,
// then hand the clamped request to the back end's hooks. Keeping that in one place means the
// silent back end of headless runs and the SDL2_mixer one of the desktop trace identically.
//
// The voice is a channel of its own for spoken lines, one at a time, apart from the music and
// the effects: stopping the effects leaves it alone, and the music ducks under it. The duck is
// the engine's own mixing, not a call of the game: the track's volume goes down to
// kVoiceDuck of the game's volume while a line speaks and comes back over kDuckRelease after
// it, with no trace line, so a game's trace reads the same with or without a voice.
// A back end adds the voice with three hooks (start a line, halt it, whether one still
// speaks); `update` moves the duck and hands the mixed volume to applyMusicVolume.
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
  // Whether an effect started looping since the effects were last stopped: a long sound of
  // the game (a pour, a machine) is going on.
  bool isLoopingEffectPlaying() const { return looping_effect_; }

  // Speaks `file` on the voice channel. A line still speaking is stopped first (and traced
  // `voice stop`), then `voice play FILE` is traced.
  void playVoice(const std::string& file);
  // Stops the line speaking, traced `voice stop`; nothing (and no trace) when none speaks.
  void stopVoice();
  bool isVoiceSpeaking() const { return voiceSpeaking(); }
  // The line last started (kept after it ended or stopped).
  const std::string& voiceFile() const { return voice_file_; }

  // Once a frame, with the frame's time (the platform's frame loop calls it): a back end
  // that keeps time learns here that a line ended, and the duck moves towards where it is
  // due.
  void update(float dt);
  // The factor the game's music volume is mixed at now: 1 with no line speaking, down to
  // kVoiceDuck while one does.
  float musicDuck() const { return duck_; }
  static constexpr float kVoiceDuck = 0.35f;
  static constexpr float kDuckAttack = 0.1f;   // seconds from full to ducked
  static constexpr float kDuckRelease = 0.3f;  // and back

 protected:
  AudioEngine() = default;

 private:
  // Back-end hooks; volumes arrive clamped to 0..1.
  virtual void startMusic(const std::string& file, bool loop) = 0;
  virtual void stopMusic() = 0;
  virtual void pauseMusic() = 0;
  virtual void resumeMusic() = 0;
  // The volume the track is mixed at: the game's volume times the duck.
  virtual void applyMusicVolume(float volume) = 0;
  virtual bool musicPlaying() const = 0;
  virtual unsigned startEffect(const std::string& file, bool loop) = 0;
  virtual void stopEffects() = 0;
  virtual void applyEffectsVolume(float volume) = 0;
  // The voice: starts a line (the one speaking is already halted), halts the line speaking,
  // and whether one still speaks (false once it played to its end). A line that cannot be
  // loaded logs one line and does not speak.
  virtual void startVoice(const std::string& file) = 0;
  virtual void haltVoice() = 0;
  virtual bool voiceSpeaking() const = 0;
  // The frame's time, for a back end that keeps its own (none plays in real time).
  virtual void advance(float) {}

  float music_volume_ = 1;
  float effects_volume_ = 1;
  bool looping_effect_ = false;
  std::string voice_file_;
  float duck_ = 1;
};

}  // namespace engine
