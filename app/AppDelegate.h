#pragma once

#include "engine/runtime/application.h"

// The application delegate: fixes the screen model, writes the host's settings keys and
// opens the splash; mutes on the way to the background and restores sound on return.
class AppDelegate : public engine::Application {
 public:
  bool applicationDidFinishLaunching() override;
  void applicationDidEnterBackground() override;
  void applicationWillEnterForeground() override;
};
