#include "bridge/AndroidJNI.h"

#include <cstdlib>

#include "app/globals.h"
#include "engine/core/log.h"
#include "engine/runtime/message_box.h"
#include "engine/store/settings_store.h"

namespace AndroidJNI {

void ScaleMyView(const std::string& percent_text) {
  // The C library's decimal conversion: leading blanks and a sign, digits up to the first
  // other character, 0 when there are none.
  const int n = std::atoi(percent_text.c_str());
  IsScaleWithAnimation = true;
  ScalePixels = static_cast<float>(n + 1);
  engine::log("%d View Scale", n);
}

void isAdColonyAdAvailable() {
  engine::messageBox("AdColony ad Available", "AdColony ad Available");
  engine::SettingsStore::instance().setBool("isAdColonyAdAvailable", true);
  engine::SettingsStore::instance().flush();
}

void AdColonyVideoShown() {
  engine::messageBox("AdColony Video Compelte", "AdColony Video Compelte");
  engine::SettingsStore::instance().setBool("isAdColonyAdAvailable", false);
  engine::SettingsStore::instance().flush();
}

}  // namespace AndroidJNI
