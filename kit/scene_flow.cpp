/*
 * Forwards each scene move to the function installed for it, kept in one shared SceneFlow.
 */
#include "kit/scene_flow.h"

#include "engine/core/log.h"

namespace {

SceneFlow& installed() {
  static SceneFlow flow;
  return flow;
}

}  // namespace

// Replaces the whole set, so a pointer left null in `flow` turns that move into a log line.
void installSceneFlow(const SceneFlow& flow) { installed() = flow; }

void openMainMenu() {
  if (installed().open_main_menu)
    installed().open_main_menu();
  else
    engine::log("no scene flow: the main menu is not opened");
}

void openStep(int step) {
  if (installed().open_step)
    installed().open_step(step);
  else
    engine::log("no scene flow: step %d is not opened", step);
}

void moveOnFrom(int step) {
  if (installed().move_on_from)
    installed().move_on_from(step);
  else
    engine::log("no scene flow: no move on from step %d", step);
}
