#pragma once

#include <istream>
#include <string>

namespace engine::platform {

class Harness;

// Runs a script of the runner (one command per line, '#' starts a comment) against the
// game. Stops at the first bad line with a message naming it (`<name>:<line>: ...`) and
// returns false.
bool runScript(std::istream& in, const std::string& name, Harness& game, std::string* error);

}  // namespace engine::platform
