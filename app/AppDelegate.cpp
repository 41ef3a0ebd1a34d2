#include "app/AppDelegate.h"

#include "app/scene_moves.h"
#include "engine/audio/audio_engine.h"
#include "engine/runtime/director.h"
#include "engine/runtime/view.h"
#include "engine/store/settings_store.h"
#include "globals/globals.h"
#include "kit/voice.h"
#include "scenes/SplashActivity.h"

bool AppDelegate::applicationDidFinishLaunching() {
  engine::Director& director = engine::Director::instance();
  director.setOpenGLView(&engine::View::instance());
  // Exact fit: the design space is stretched over the whole frame, each axis on its own.
  engine::View::instance().setDesignResolutionSize(768, 1024);

  engine::SettingsStore& store = engine::SettingsStore::instance();
  store.setFloat("Scale_Ratio", 1.0f);
  store.flush();
  store.setBool("Ad_Gravity_Bottom", true);
  store.flush();

  director.setAnimationInterval(1.0 / 60);
  app::installSceneMoves();
  director.runWithScene(SplashActivity::scene());
  return true;
}

void AppDelegate::applicationDidEnterBackground() {
  engine::Director::instance().stopAnimation();
  // The track keeps playing muted: only the volumes go down.
  engine::AudioEngine::instance().setEffectsVolume(0);
  engine::AudioEngine::instance().setBackgroundMusicVolume(0);
  // The voice has no volume to lower: a line speaking stops.
  silenceVoice();
}

void AppDelegate::applicationWillEnterForeground() {
  engine::Director::instance().startAnimation();
  if (music == 1) {
    engine::AudioEngine::instance().setEffectsVolume(1.0f);
    engine::AudioEngine::instance().setBackgroundMusicVolume(1.0f);
  }
}
