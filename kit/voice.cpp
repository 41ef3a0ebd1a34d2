/*
 * Decides whether a line is spoken from `music` and the stored setting, both read anew at each
 * say(), so a change needs no other notice.
 */
#include "kit/voice.h"

#include <string>

#include "engine/audio/audio_engine.h"
#include "engine/store/settings_store.h"
#include "globals/globals.h"

bool voiceOn() { return engine::SettingsStore::instance().getBool(kVoiceSetting, true); }

void setVoiceOn(bool on) {
  engine::SettingsStore& store = engine::SettingsStore::instance();
  store.setBool(kVoiceSetting, on);
  store.flush();
  if (!on) silenceVoice();
}

void toggleVoice() { setVoiceOn(!voiceOn()); }

void say(const Line& line) {
  if (!line || music != 1 || !voiceOn()) return;
  engine::AudioEngine& audio = engine::AudioEngine::instance();
  const std::string file(line.voiceFile());
  // Only the same file is left to run on; a different line goes to playVoice even while one is
  // speaking.
  if (audio.isVoiceSpeaking() && audio.voiceFile() == file) return;
  audio.playVoice(file);
}

void silenceVoice() { engine::AudioEngine::instance().stopVoice(); }
