// A text in a scene's table that the table of spoken instructions lacks.
// expect: Drag the bowl
#include "kit/line.h"

struct Step {
  Line text;
  int arrow;
};
const Step kSteps[] = {{.text = "Drag the bowl", .arrow = 1}};
