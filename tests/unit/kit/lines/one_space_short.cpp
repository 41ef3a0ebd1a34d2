// An instruction set with a call, its text one space short of the table's.
// expect: Slice the cucumber
#include "kit/line.h"

void instruct(Line text);
void use() { instruct("Slice the cucumber"); }
