#pragma once

namespace engine {

// The game's delegate: the engine calls these three life-cycle operations. One instance
// lives from the first start to the end of the process; `run` starts it.
class Application {
 public:
  Application();
  virtual ~Application();
  static Application* instance();

  virtual bool applicationDidFinishLaunching() = 0;
  virtual void applicationDidEnterBackground() = 0;
  virtual void applicationWillEnterForeground() = 0;

  // Starts the application: calls applicationDidFinishLaunching (the platform calls it once
  // per start of the engine).
  bool run() { return applicationDidFinishLaunching(); }
};

}  // namespace engine
