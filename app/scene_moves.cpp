/*
 * Turns step numbers into new scenes and gives them to the director, directly or inside a move-in
 * transition. The functions are installed as callbacks, so a scene can ask for a move without
 * naming the class that follows.
 */
#include "app/scene_moves.h"

#include "engine/core/log.h"
#include "engine/runtime/director.h"
#include "engine/runtime/transition.h"
#include "kit/game_scene.h"
#include "kit/scene_flow.h"
#include "scenes/HelloWorld.h"
#include "scenes/burgerscene1.h"
#include "scenes/burgerscene2.h"
#include "scenes/burgerscene3.h"
#include "scenes/burgerscene4.h"

namespace app {
namespace {

// An unknown step gives null, and both callers then leave the running scene in place.
engine::Scene* newStep(int step) {
  switch (step) {
    case 1:
      return burgerscene1::scene();
    case 2:
      return burgerscene2::scene();
    case 3:
      return burgerscene3::scene();
    case 4:
      return burgerscene4::scene();
    default:
      engine::log("no step %d", step);
      return nullptr;
  }
}

void mainMenu() { engine::Director::instance().replaceScene(HelloWorld::scene()); }

void step(int n) {
  if (engine::Scene* s = newStep(n)) engine::Director::instance().replaceScene(s);
}

void moveOn(int from) {
  // Step 4 has no successor, and the range keeps the table index within 0 to 2: from = 2 builds
  // step 3 and uses entry 1.
  if (from < 1 || from > 3) return;
  engine::Scene* next = newStep(from + 1);
  if (!next) return;
  const StepMove& m = kStepMoves[from - 1];
  engine::Director::instance().replaceScene(
      engine::TransitionMoveIn::create(m.seconds, next, m.from));
}

}  // namespace

void installSceneMoves() {
  ::installSceneFlow({.open_main_menu = mainMenu, .open_step = step, .move_on_from = moveOn});
  GameScene::setWayHome(mainMenu);
}

}  // namespace app
