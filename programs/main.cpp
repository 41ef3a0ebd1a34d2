/*
 * Starts the standalone program, passing the runner the game's hooks.
 */
#include "app/app_hooks.h"
#include "engine/platform/runner/run_program.h"

int main(int argc, char** argv) { return engine::platform::runProgram(argc, argv, app::hooks()); }
