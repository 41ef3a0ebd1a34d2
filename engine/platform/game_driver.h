#pragma once

#include <memory>
#include <string>

#include "engine/assets/image.h"
#include "engine/core/geometry.h"
#include "engine/core/log.h"
#include "engine/platform/game_hooks.h"
#include "engine/platform/game_session.h"

namespace engine::platform {

// The whole frames of the fixed 1/60 s clock that come nearest to `seconds`.
int framesFor(double seconds);
// Where the `i`th of `n` moves of a drag from `from` to `to` goes (the last one at `to`).
Vec2 dragStop(Vec2 from, Vec2 to, int i, int n);

// A game session driven by commands, as a script or a test gives them: touches in design
// units, converted to view pixels of the frame so the engine's own conversion is exercised;
// whole frames on the fixed 1/60 s clock (a window makes them at that pace, headless they
// come at once); pictures and dumps of the frame. The harness
// (tests, headless runs) and the window program are drivers; they choose the surface and the
// services around the session, and a window adds its own events before every frame.
class GameDriver {
 public:
  virtual ~GameDriver();
  GameDriver(const GameDriver&) = delete;
  GameDriver& operator=(const GameDriver&) = delete;

  // Hands the game its first drawing surface, at the frame size (the host's renderer start).
  void start();

  // Steps `n` frames; none once the platform ended the session (a closed window).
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
  // A key of the window that the game gives a meaning; false when it gives the key none.
  bool key(char key);
  void pause();   // the host activity goes to the background
  void resume();  // and comes back
  // The drawing surface was lost and re-created with this size.
  void surface(int width, int height);
  // A native method called by the host; false (and a log line) when the game has none.
  bool native(const std::string& name, const std::string& arg);
  // Draws the current frame and saves it at shotPath(file); false without drawing or when
  // it could not be written (both say why in the trace).
  bool shot(const std::string& file);
  // Where a shot named by a relative path goes: the data folder unless set. A script that a
  // user wrote names its pictures from the folder the program was started in, as any file
  // of a command line; the built-in demo keeps its pictures in the data folder.
  void setShotFolder(std::string folder) { shot_folder_ = std::move(folder); }
  // The file a shot of `file` is written to.
  std::string shotPath(const std::string& file) const;
  // Draws the current frame into an image (empty without drawing).
  Image capture();
  // The next frame drawn is drawn whole, whatever changed (a screen that lost its pixels).
  void redrawWhole() { session_->redrawWhole(); }
  // Off: every frame drawn is drawn whole (for comparisons with drawing only what changed).
  void setPartialRedraws(bool on) { session_->setPartialRedraws(on); }
  // The visible scene as one JSON object; also written to the trace as `dump: ...`.
  std::string dump();

  bool drawing() const;
  // Whether the platform ended the session (the window was closed).
  bool ended() const { return ended_; }

 protected:
  GameDriver() = default;
  // The services around a session: the trace sink (log lines go only there), the game's
  // folders (an empty asset folder is the build's) and the host methods the game offers.
  // The driver installs its audio after these.
  static void setUpServices(TraceSink trace, const std::string& assets, const std::string& data,
                            const GameHooks& hooks);
  // Takes the session to drive with a frame of `frame` view pixels; before any command.
  void attach(std::unique_ptr<GameSession> session, Size frame);
  // Ends the session, then the services around it (audio, host calls, the file roots, the
  // trace sink), in that order. A derived driver calls it first thing in its destructor.
  void close();
  GameSession& session() { return *session_; }
  // Waits until the next frame is due. Only a window keeps the wall clock; elsewhere the
  // clock advances only as the commands say, so nothing waits.
  virtual void awaitFrame() {}
  // The platform's own input before each frame; false ends the session.
  virtual bool pumpInput() { return true; }

 private:
  void touchAt(TouchPhase phase, float x, float y, int id);

  std::unique_ptr<GameSession> session_;
  Size frame_;
  std::string shot_folder_;  // empty: the data folder
  bool ended_ = false;
};

}  // namespace engine::platform
