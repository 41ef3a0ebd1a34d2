#pragma once

#include <string>

#include "tests/monkey/moves.h"
#include "tests/monkey/scene_view.h"

// The intended path through each scene: the action that is due now, read off the scene's
// view and played with the gestures of the game's own scripts (the demo and the e2e
// scripts). The player turns to it when it has stayed long in one scene without getting on,
// so that every step gets played, not only the menu. Past the end of the path (the burger
// eaten, or a scene with no path) the due action is the home button: a new round.
class Nudges {
 public:
  // A scene came: its path starts afresh.
  void enter(const std::string& scene_class);
  // The due action of the scene in `view`, or a moment's wait while the scene is busy.
  Move next(const SceneView& view);
  // The way home from a game scene: its home button, or the back key.
  static Move home(const SceneView& view);

 private:
  Move splash(const SceneView& v);
  Move menu(const SceneView& v);
  Move board(const SceneView& v);
  Move bowl(const SceneView& v);
  Move stove(const SceneView& v);
  Move assembly(const SceneView& v);

  std::string scene_;
  int layers_ = 0;  // step 4: layers laid in this visit
  int bites_ = 0;   // step 4: bites taken
};
