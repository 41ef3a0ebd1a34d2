// The stack on the bun: its call-backs, laid by the next change.
#include "scenes/burgerscene4.h"

void burgerscene4::leaf() {}
void burgerscene4::chicken() {}
void burgerscene4::cheese() {}
void burgerscene4::kakdi() {}
void burgerscene4::tomato() {}
void burgerscene4::onion() {}
void burgerscene4::tikki() {}
void burgerscene4::change_burger(engine::Node*) {}
void burgerscene4::sauce() {}
void burgerscene4::start_sauceanim() {}
void burgerscene4::stop_sauceanim() {}
