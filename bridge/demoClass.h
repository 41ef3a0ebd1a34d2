#pragma once

// The module's calls into the host application: promotion button, home-screen pop-up,
// full-screen ad and the back-key notice. Each looks a class-level host method up and calls
// it; a host without the method makes the call a silent no-op.
class demoClass {
 public:
  static void OvoPromotion_ShowMoreButton();
  static void OvoPromotion_HideMoreButton();
  static void OvoPromotion_ShowHomeScreenPopup(bool main_screen);
  static void ShowFullScreenAd();
  // Logs "Open Web View......", calls the host's getInstance, logs "Back Key Click".
  static void getInstance();

  // The host's classes, as the native-call interface names them.
  static constexpr const char* kMainActivity = "com/quenlo/orvane/Orvane";
  static constexpr const char* kEngineActivity = "com/quenlo/orvane/engine/OrvaneActivity";
  static constexpr const char* kReturnsActivity = "()Lcom/quenlo/orvane/Orvane;";
};
