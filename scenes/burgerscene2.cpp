#include "scenes/burgerscene2.h"

bool burgerscene2::init() {
  if (!engine::Layer::init()) return false;
  beginGameFrame();
  instruction = addInstruction("Drag the bowl filled with \n mined chicken", 60, 408, 870, 25);
  addHomeButton(52, 950, mean(), 0);
  addSoundButton(720, 950, mean(), 0);
  endGameFrame("Orvane_Scene2");
  return true;
}
