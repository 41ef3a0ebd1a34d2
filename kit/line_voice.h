#pragma once

#include <optional>
#include <string>

#include "engine/core/ref_ptr.h"
#include "engine/scene/label.h"
#include "engine/scene/touch_handlers.h"
#include "kit/line.h"
#include "kit/touch_watch.h"

// The voice of a scene's instruction line. The line is said when it shows a text the child has
// not heard since it was last hidden: when the scene opens, when its text changes (the same
// text set again says nothing), when it comes back after being hidden; never while it is
// hidden or parked off the screen. It can then be heard again:
// - a tap on the line says it again, in addition to whatever the scene's own handlers do with
//   the touch; where the scene's rules give the place a meaning (one of its hit tests found a
//   thing under the finger, or a button took the touch), that tap meant something else and
//   the line waits for one that did not;
// - a quiet stretch (no touch at all) of kQuietRepeat seconds while the line shows says it
//   once more, once a stretch. A touch or a new line starts a new stretch; the stretch does
//   not count on while the game is busy (SceneFrame::gameBusy).
// Whether anything is heard follows the voice rule (voice.h).
class LineVoice {
 public:
  static constexpr float kQuietRepeat = 12;

  // The line to speak for; set once the scene's label is built.
  void setLabel(engine::Label* label) { label_ = label; }
  // The label now shows `line` (its text and visibility set); says it if that is new.
  void lineSet(const Line& line);
  // The scene entered the stage: listens to its touches and says the line that shows.
  void enter(engine::TouchHandlers& handlers);
  void exit(engine::TouchHandlers& handlers);
  // Once a frame.
  void frame(float dt, bool game_busy);

  // Whether the line is on the screen for the child to see.
  bool shown() const;
  float quiet() const { return quiet_; }

 private:
  struct Tap {
    int id;
    unsigned long hits_before;  // the scene's hit tests' count as the finger went down
    std::string text;           // the line as the finger went down
    bool lifted = false;
  };

  void hear();
  bool onLine(const engine::Touch* touch) const;
  bool began(engine::Touch* touch);
  void ended(engine::Touch* touch);
  void startStretch();

  engine::Label* label_ = nullptr;  // the scene's child
  Line line_ = nullptr;
  std::string heard_;  // the text said since the line last showed; empty: none
  float quiet_ = 0;
  bool repeated_ = false;
  std::optional<Tap> tap_;
  // One watch before every other handler (every touch is a touch, whoever takes it), one
  // after all that may swallow (it sees only what reaches the scene's layer).
  engine::RefPtr<TouchWatch> first_, last_;
};
