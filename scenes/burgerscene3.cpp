#include "scenes/burgerscene3.h"

bool burgerscene3::init() {
  if (!engine::Layer::init()) return false;
  beginGameFrame(false);
  const Row rows[] = {
      sprite(&background, "background", "scene_3.png", kScreenCentre),
      homeButton({52, 950}, mean(0.7f)),
      soundButton({720, 950}, mean(0.7f)),
      instructionLine("Switch on the stove", 60, {408, 960}, 25),
  };
  build(rows);
  endGameFrame("Orvane_Scene3");
  return true;
}
