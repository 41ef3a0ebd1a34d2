#pragma once

#include <memory>
#include <sstream>
#include <string>

#include "engine/platform/game_driver.h"
#include "engine/platform/game_hooks.h"
#include "engine/platform/web/frame_schedule.h"
#include "engine/scene/touch.h"

namespace engine::platform {

class ScriptPlayer;

struct WebOptions {
  std::string canvas = "#canvas";  // the canvas's CSS selector
  std::string assets = "/assets";  // where the page put the game's files
  std::string data = "/data";      // the writable folder, which the page keeps
  // The canvas keeps its pixels once shown, and frames draw only what changed (what costs
  // less: bench/web/redraw_bench.js); off, a frame that changed is drawn whole and one that
  // did not is skipped.
  bool keep_pixels = true;
};

// The game in a page: drawn with WebGL on the page's canvas once per animation frame, its
// game frames made on the browser's clock (FrameSchedule: 1/60 s each, whatever the display's
// rate), the page's pointers, keys, history, visibility and context events as the host's
// input (library_orvane.js), the trace to the console, host calls also to
// `window.orvaneHost`, and the in-game message box over the scene, and sound through the
// page's Web Audio (engine/audio/web). A script (the demo) plays a frame at a time on the same
// clock. One per page; the browser calls it back until the page goes.
class WebGame : public GameDriver {
 public:
  WebGame(GameHooks hooks, WebOptions options);
  ~WebGame() override;

  // Starts the game on the canvas and the frame loop, and listens to the page.
  void run();
  // Plays `script` (the runner's commands) from the next frame on; `name` names it in errors.
  void play(const std::string& script, const std::string& name);
  // Makes `speed` game frames for each one the clock owes (1 to kMaxSpeed; 1 by default): a
  // quicker look at a script, with the same frames and events as at the clock's pace.
  void setSpeed(int speed);
  static constexpr int kMaxSpeed = 100;

  // The page's events (library_orvane.js).
  void pointer(TouchPhase phase, int id, float x, float y);
  void visibility(bool hidden);
  void resized(int width, int height);
  void contextLost();
  void contextRestored();

  // An animation frame at `now_ms` (the browser's clock): the game frames due, then one
  // drawing.
  void animationFrame(double now_ms);

  // The page that holds the game (one per page); null before it is made.
  static WebGame* current();

 private:
  void endScript();

  WebOptions options_;
  FrameSchedule schedule_;
  int speed_ = 1;
  bool hidden_ = false;
  bool context_lost_ = false;
  std::istringstream script_text_;
  std::unique_ptr<ScriptPlayer> script_;
};

}  // namespace engine::platform
