#include "scenes/burgerscene4.h"

bool burgerscene4::init() {
  if (!engine::Layer::init()) return false;
  beginGameFrame();
  const Row rows[] = {
      sprite(&backdrop, "backdrop", "bg1.png", kScreenCentre),
      homeButton({52, 960}, mean(), 20),
      soundButton({720, 960}, mean(0.75f), 20),
      instructionLine(
          "Tap on any options available on the \n  above scroll to decorate your burger!", 40,
          {380, 500}, 300),
  };
  build(rows);
  endGameFrame("BurgerScene4");
  return true;
}
