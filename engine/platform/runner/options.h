#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/platform/game_hooks.h"

namespace engine::platform {

// The command line of the game program.
struct ProgramOptions {
  bool headless = false;
  bool no_gl = false;
  bool draw = false;
  bool demo = false;
  bool help = false;
  std::string script;  // "-" reads standard input
  std::string trace;   // empty: standard output when headless, none in a window
  std::string assets, data;
  Size frame;  // 0 x 0: the mode's default
};

// Parses argv; on a bad option writes a message naming it to `error` and returns false.
bool parseOptions(int argc, char** argv, ProgramOptions* out, std::string* error);
// The two usage lines of the program named `program`, printed after a bad command line.
std::string usage(const std::string& program);
// The usage and every option with its meaning (`--help`), the game's native methods among
// the script commands.
std::string helpText(const GameHooks& game);

}  // namespace engine::platform
