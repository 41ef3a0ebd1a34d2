#pragma once

#include <istream>
#include <string>

namespace engine::platform {

class GameDriver;

// Runs a script of the runner (one command per line, '#' starts a comment) against the
// game. Stops at the first bad line with a message naming it (`<name>:<line>: ...`) and
// returns false; stops, with true, once the platform ended the game (a closed window).
bool runScript(std::istream& in, const std::string& name, GameDriver& game, std::string* error);

}  // namespace engine::platform
