#include "app/app_hooks.h"

#include "app/demo_script.h"
#include "app/renderer_entry.h"
#include "app/saved_files.h"
#include "bridge/AndroidJNI.h"
#include "bridge/demoClass.h"
#include "engine/runtime/host_calls.h"

namespace app {

engine::platform::GameHooks hooks() {
  engine::platform::GameHooks h;
  h.surface_created = rendererInit;
  h.demo_script = demoScript();
  h.saved_files = {kSnapshotFile};
  h.natives["ScaleMyView"] = AndroidJNI::ScaleMyView;
  h.natives["isAdColonyAdAvailable"] = [](const std::string&) {
    AndroidJNI::isAdColonyAdAvailable();
  };
  h.natives["AdColonyVideoShown"] = [](const std::string&) { AndroidJNI::AdColonyVideoShown(); };
  h.native_help = {{"ScaleMyView TEXT", "the host's view-scale call"},
                   {"isAdColonyAdAvailable", "the host's notice that a video ad is available"},
                   {"AdColonyVideoShown", "the host's notice that the video ad was shown"}};
  h.host_methods = [](engine::host::Registry& r) {
    for (const char* m :
         {"getInstance", "showMore", "hideMore", "mainScreenTrue", "mainScreenFalse"})
      r.add(demoClass::kMainActivity, m, demoClass::kReturnsActivity);
    r.add(demoClass::kEngineActivity, "showInterstitialAd", "()V");
  };
  return h;
}

}  // namespace app
