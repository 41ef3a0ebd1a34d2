// Builds: every kind of use with texts that have voice files.
// expect: builds
#include "kit/line.h"

void instruct(Line text);
void use() {
  instruct("Slice the cucumber ");
  instruct(nullptr);
}
struct Step {
  Line text;
  int arrow;
};
const Step kSteps[] = {{.text = "Drag the bowl filled with \n mined chicken", .arrow = 1},
                       {.text = nullptr, .arrow = 2}};
constexpr Line kRefusal = " You can't put any items now!";
const Line* refusal() { return &kRefusal; }
