#include "bridge/AndroidJNI.h"

#include <climits>
#include <cstdlib>

#include "engine/core/log.h"
#include "engine/runtime/message_box.h"
#include "engine/store/settings_store.h"
#include "globals/globals.h"

namespace AndroidJNI {

namespace {
// The C library's decimal conversion (leading blanks and a sign, digits up to the first
// other character, 0 when there are none), but a number beyond an int is held at its
// limit: the host's text must not overflow the conversion.
int toInt(const std::string& text) {
  const long v = std::strtol(text.c_str(), nullptr, 10);
  if (v > INT_MAX) return INT_MAX;
  if (v < INT_MIN) return INT_MIN;
  return static_cast<int>(v);
}
}  // namespace

void ScaleMyView(const std::string& percent_text) {
  const int n = toInt(percent_text);
  IsScaleWithAnimation = true;
  // In float, so that n + 1 cannot overflow either.
  ScalePixels = static_cast<float>(n) + 1.0f;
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
