/*
 * Hands the desktop hooks to the runner; an unset ORVANE_ANALYTICS_HOST reaches them as null.
 */
#include <cstdlib>

#include "engine/platform/runner/run_program.h"
#include "programs/desktop_hooks.h"

int main(int argc, char** argv) {
  return engine::platform::runProgram(argc, argv,
                                      programs::desktopHooks(std::getenv("ORVANE_ANALYTICS_HOST")));
}
