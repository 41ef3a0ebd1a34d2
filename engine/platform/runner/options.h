#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/geometry.h"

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
// The two usage lines, printed after a bad command line.
const char* usage();
// The usage and every option and script command with its meaning (`--help`); `natives` are
// the game's host calls (GameHooks::native_help).
std::string helpText(const std::vector<std::pair<std::string, std::string>>& natives);

}  // namespace engine::platform
