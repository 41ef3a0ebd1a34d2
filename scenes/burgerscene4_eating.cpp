// The snapshot, the eating view and the reset: their call-backs, made by the next change.
#include "scenes/burgerscene4.h"

void burgerscene4::done() {}
void burgerscene4::makesprite() {}
void burgerscene4::temp_texture() {}
void burgerscene4::drawtexture() {}
void burgerscene4::reset() {}
