#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/assets/image.h"
#include "engine/core/geometry.h"
#include "engine/platform/game_hooks.h"
#include "engine/platform/surface.h"
#include "engine/platform/window_event.h"
#include "engine/runtime/touch_tracker.h"
#include "engine/scene/touch.h"

namespace engine {
class ChangeRecorder;
class GlRenderer;
}  // namespace engine

namespace engine::platform {

class MessageBoxOverlay;

struct SessionOptions {
  // The in-game message box drawn over the scene (needs a surface).
  bool message_box = false;
  // Draw every frame rather than only when a picture is asked for.
  bool draw_every_frame = false;
  // Without a surface: look at every frame as it would be drawn, so that frameChanged()
  // answers (a host that draws itself asks it).
  bool track_changes = false;
  // Makes the surface that replaces a lost one; none keeps the surface there is. A session
  // with it draws whenever it has a surface, also after a surface that could not be made.
  std::function<std::unique_ptr<Surface>(int width, int height)> remake_surface;
};

// The game as every platform runs it: the surface it draws on (none: it runs without
// drawing), the frame loop step, and the host's input (touches in view pixels, the back key,
// the life cycle, native calls). The window, the harness and the JNI module each hold one, so
// a touch reaches the message box, then the scene, through the same code everywhere. The
// session owns the surface, the renderer and the message box, and installs them in the
// director for as long as it lives, as it does the hooks' HTTP delivery in the client;
// ending it ends the game's run (scene, timers, HTTP worker). The platform sets up what lies
// around it: the trace, the folders, host calls, audio.
class GameSession {
 public:
  GameSession(GameHooks hooks, std::unique_ptr<Surface> surface, SessionOptions options = {});
  ~GameSession();
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  // A drawing surface of width x height pixels was created (the host's renderer start).
  void surfaceCreated(int width, int height);
  // The drawing surface was lost and comes back at width x height: a remade one takes its
  // place (see SessionOptions), then the game hears of the new surface. When none can be
  // made the game runs undrawn until a later call makes one.
  void surfaceLost(int width, int height);

  // One frame of the loop, then shows it.
  void step();
  // A finger of the host, in view pixels: the message box takes it first, then the scene.
  void touch(TouchPhase phase, int id, Vec2 view);
  // A window's event; false when it asks to quit.
  bool handle(const WindowEvent& event);
  void back();
  // A key of the window; false when the game gives it no meaning.
  bool key(char key);
  void pause();   // the host activity goes to the background
  void resume();  // and comes back
  // A native method called by the host; false (and a log line) when the game has none.
  bool native(const std::string& name, const std::string& arg);

  const GameHooks& hooks() const { return hooks_; }
  bool drawing() const { return surface_ != nullptr; }
  // Draws the current frame and reads it back; empty without a surface.
  Image capture();
  // Shows the frame last drawn, when one was drawn since the last call (a frame in which
  // nothing changed draws nothing and is not shown).
  void present();
  // The last frame drawn (or, without a surface, looked at) differed from the one before it:
  // what a host that draws on demand asks.
  bool frameChanged() const;
  // The next frame is drawn whole, changed or not (what the screen showed was lost).
  void redrawWhole() { whole_next_ = true; }
  // Off: every frame is drawn whole, as with a surface that keeps nothing (for comparisons).
  void setPartialRedraws(bool on);
  // The visible scene as one JSON object ("{}" before the first scene).
  std::string sceneJson() const;

  // Ends the game's run: fingers, the scene with its actions and timers, the HTTP worker and
  // the pending autoreleases. The host's end of the game (the next surface then starts the
  // game again, as on first launch); also the first part of ending the session.
  void end();

 private:
  // Draws on surface_ from now on.
  void useSurface();
  void stopDrawing();

  GameHooks hooks_;
  SessionOptions options_;
  TouchTracker touches_;
  std::unique_ptr<Surface> surface_;
  std::unique_ptr<GlRenderer> renderer_;
  // After the renderer, so its label textures go while the renderer still knows them.
  std::unique_ptr<MessageBoxOverlay> overlay_;
  // Without a surface: what the frames would draw, to tell a host whether they changed.
  std::unique_ptr<ChangeRecorder> recorder_;
  bool whole_next_ = false;
  bool drawn_ = false;  // a frame was drawn since the last present
};

}  // namespace engine::platform
