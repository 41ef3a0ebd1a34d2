/*
 * Gathers entry points, callbacks and constants into one record for the platform to drive the game
 * with. Building it does not start the engine; that waits until the platform calls
 * `surface_created`.
 */
#include "app/app_hooks.h"

#include "app/demo_script.h"
#include "app/renderer_entry.h"
#include "bridge/AndroidJNI.h"
#include "bridge/demoClass.h"
#include "engine/runtime/host_calls.h"
#include "kit/game_font.h"
#include "kit/saved_files.h"
#include "kit/voice.h"

namespace app {

engine::platform::GameHooks hooks() {
  engine::platform::GameHooks h;
  h.surface_created = rendererInit;
  h.demo_script = demoScript();
  h.saved_files = {kSnapshotFile};
  // The two ad notices need no argument, so their lambdas accept the entry's string and drop it;
  // `ScaleMyView` is handed it directly.
  h.natives = {
      {"ScaleMyView", true, "the host's view-scale call", AndroidJNI::ScaleMyView},
      {"isAdColonyAdAvailable", false, "the host's notice that a video ad is available",
       [](const std::string&) { AndroidJNI::isAdColonyAdAvailable(); }},
      {"AdColonyVideoShown", false, "the host's notice that the video ad was shown",
       [](const std::string&) { AndroidJNI::AdColonyVideoShown(); }},
  };
  h.keys = {{'v', "turns the spoken instructions off and on (the Voice setting)", toggleVoice}};
  h.host_methods = [](engine::host::Registry& r) {
    for (const char* m :
         {"getInstance", "showMore", "hideMore", "mainScreenTrue", "mainScreenFalse"})
      r.add(demoClass::kMainActivity, m, demoClass::kReturnsActivity);
    // Added apart from the loop because it sits on another class and, in JNI notation, takes
    // nothing and returns void.
    r.add(demoClass::kEngineActivity, "showInterstitialAd", "()V");
  };
  h.program = "orvane";
  h.title = "Orvane";
  h.font = kGameFont;
  return h;
}

}  // namespace app
