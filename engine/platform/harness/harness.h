#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/core/ref_ptr.h"
#include "engine/runtime/touch.h"
#include "engine/runtime/touch_tracker.h"

namespace engine {
class Image;
namespace host {
class Registry;
}
}  // namespace engine

namespace engine::platform {

// What a game hands the platform: its renderer-initialisation entry, the native methods the
// host may call, and the host methods a desktop or headless host offers.
struct GameHooks {
  std::function<void(int width, int height)> surface_created;
  std::map<std::string, std::function<void(const std::string& arg)>> natives;
  std::function<void(host::Registry&)> host_methods;
  // The built-in playthrough of `--demo`, as a runner script.
  std::string demo_script;
};

struct HarnessOptions {
  Size frame{768, 1024};  // view pixels
  std::string assets;     // asset root (default: the build's asset folder)
  std::string data;       // writable folder (default: a fresh temporary folder)
  bool gl = false;        // create an EGL context and draw (shots)
  bool window = false;    // an SDL window instead (real sound, real events, drawn every frame)
  bool draw_every_frame = false;
  // The in-game message box over the scene; window mode always has it.
  bool message_box_overlay = false;
};

// The game in-process with the headless back ends (recording audio, host registry, EGL or
// no drawing): events are injected, frames stepped on a fixed 1/60 s clock, the trace
// captured. The `orvane` runner and the C++ tests drive the game through this one class.
// Points are design units; they are converted to view pixels of the frame, so the engine's
// own conversion is exercised.
class Harness {
 public:
  Harness(GameHooks hooks, HarnessOptions options);
  ~Harness();
  Harness(const Harness&) = delete;
  Harness& operator=(const Harness&) = delete;

  // Hands the game its first drawing surface (the host's renderer start).
  void start();

  void frames(int n);
  void wait(double seconds);  // rounded to whole frames
  void down(float x, float y, int id = 0);
  void move(float x, float y, int id = 0);
  void up(float x, float y, int id = 0);
  void cancel(float x, float y, int id = 0);
  void tap(float x, float y);
  // Down at 1; `n` moves evenly to 2, one frame after each; up at 2.
  void drag(float x1, float y1, float x2, float y2, int n = 10);
  void back();
  void pause();   // the host activity goes to the background
  void resume();  // and comes back
  // The drawing surface was lost and re-created with this size.
  void surface(int width, int height);
  // A native method called by the host; false (and a log line) when the game has none.
  bool native(const std::string& name, const std::string& arg);
  // Draws the current frame and saves it (a relative path lands in the data folder).
  bool shot(const std::string& file);
  // Draws the current frame into an image (empty without a GL context).
  Image capture();
  // The visible scene as one JSON object; also written to the trace as `dump: ...`.
  std::string dump();

  // Every trace line so far, "channel: text".
  const std::vector<std::string>& lines() const { return lines_; }
  bool has(const std::string& line) const;
  int count(const std::string& line) const;
  // Index of the first line equal to `line` at or after `from`; -1 when absent.
  int find(const std::string& line, int from = 0) const;
  // Whether `lines` all appear, in this order, from index `from` on; names the first one
  // missing.
  bool inOrder(const std::vector<std::string>& lines, int from, std::string* missing) const;
  void clearLines() { lines_.clear(); }
  // Called with each line as it is written (the runner prints them); the lines written
  // while the harness was set up (a failed drawing context) are passed at once.
  void setEcho(std::function<void(const std::string&)> echo) {
    echo_ = std::move(echo);
    if (echo_)
      for (const std::string& line : lines_) echo_(line);
  }

  const HarnessOptions& options() const { return options_; }
  bool drawing() const;
  // Window mode: handles the window's events (touches, back key, life cycle); false once
  // the window was closed.
  bool pumpWindowEvents();

 private:
  void touch(TouchPhase phase, Vec2 view, int id);
  void touchAt(TouchPhase phase, float x, float y, int id);
  struct Gl;
  GameHooks hooks_;
  HarnessOptions options_;
  std::vector<std::string> lines_;
  std::function<void(const std::string&)> echo_;
  TouchTracker touches_;
  std::unique_ptr<Gl> gl_;
  std::string temp_data_;
};

}  // namespace engine::platform
