#include "engine/platform/runner/run_program.h"
#include "engine/runtime/director.h"
#include "engine/runtime/view.h"
#include "programs/testscene/test_scene.h"

// The runner on the engine's own test scene, without the game.
int main(int argc, char** argv) {
  engine::platform::GameHooks hooks;
  hooks.surface_created = [](int w, int h) {
    engine::View::instance().setFrameSize(static_cast<float>(w), static_cast<float>(h));
    engine::Director::instance().setOpenGLView(&engine::View::instance());
    engine::Director::instance().runWithScene(TestScene::scene());
  };
  hooks.program = "orvane_testscene";
  hooks.title = kTestSceneTitle;
  // A playthrough of a second, so that `--demo` is tried without the game's two minutes.
  hooks.demo_script = "shot demo_start.png\nframes 60\nshot demo_end.png\n";
  return engine::platform::runProgram(argc, argv, hooks);
}
