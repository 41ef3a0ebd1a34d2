/*
 * Turns promotion, advert and back-key requests into static host calls, each given by class,
 * method name and signature; callMain fills in the class and signature for the methods of the main
 * activity.
 */
#include "bridge/demoClass.h"

#include "engine/core/log.h"
#include "engine/runtime/host_calls.h"

namespace {
void callMain(const char* method) {
  engine::host::callStatic(demoClass::kMainActivity, method, demoClass::kReturnsActivity);
}
}  // namespace

void demoClass::OvoPromotion_ShowMoreButton() { callMain("showMore"); }

void demoClass::OvoPromotion_HideMoreButton() { callMain("hideMore"); }

void demoClass::OvoPromotion_ShowHomeScreenPopup(bool main_screen) {
  callMain(main_screen ? "mainScreenTrue" : "mainScreenFalse");
}

void demoClass::ShowFullScreenAd() {
  // This method is on the other host class and returns nothing ("()V"), so callMain does not fit.
  engine::host::callStatic(kEngineActivity, "showInterstitialAd", "()V");
}

void demoClass::getInstance() {
  engine::log("Open Web View......");
  callMain("getInstance");
  engine::log("Back Key Click");
}
