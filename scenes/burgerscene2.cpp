#include "scenes/burgerscene2.h"

bool burgerscene2::init() {
  if (!engine::Layer::init()) return false;
  beginGameFrame();
  const Row rows[] = {
      instructionLine("Drag the bowl filled with \n mined chicken", 60, {408, 870}, 25),
      homeButton({52, 950}, mean()),
      soundButton({720, 950}, mean()),
  };
  build(rows);
  endGameFrame("Orvane_Scene2");
  return true;
}
