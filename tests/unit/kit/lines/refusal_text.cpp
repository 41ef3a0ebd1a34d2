// A refusal whose text the table of spoken instructions lacks (the short one without its
// leading space and its mark; the compiler quotes the apostrophe, so the check names the rest).
// expect: put any items now
#include "kit/line.h"

constexpr Line kRefusal = "You can't put any items now";
const Line* refusal() { return &kRefusal; }
