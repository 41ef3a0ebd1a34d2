#pragma once

#include <cstddef>
#include <functional>
#include <istream>
#include <string>
#include <vector>

namespace engine::platform {

class GameDriver;

// Runs a script of the runner (one command per line, '#' starts a comment) against the
// game. Stops at the first bad line with a message naming it (`<name>:<line>: ...`) and
// returns false; stops, with true, once the platform ended the game (a closed window).
bool runScript(std::istream& in, const std::string& name, GameDriver& game, std::string* error);

// A script played a frame at a time, for a platform whose frames come from outside (a page's
// animation frames) rather than from the script: before each frame the player does the
// commands due before it, so the game sees the same events between the same frames as
// runScript gives it. Lines are read as they are reached; the stream must outlive the player.
class ScriptPlayer {
 public:
  // A command as the player does it: a call on the game (false, with why, stops the script)
  // or a number of frames to let pass.
  struct Step {
    std::function<bool(GameDriver&, std::string* why)> call;
    int frames = 0;
  };

  ScriptPlayer(std::istream& in, std::string name);

  // Does what is due before the next frame; true when the caller is to make that frame, false
  // once the script has ended, failed (error() says how) or the platform ended the game.
  bool beforeFrame(GameDriver& game);
  // Empty unless the script stopped at a bad line: `<name>:<line>: ...`.
  const std::string& error() const { return error_; }

 private:
  // Reads up to the next command and takes its steps; false at the end or a bad line.
  bool readCommand();

  std::istream& in_;
  std::string name_;
  int line_ = 0;
  std::vector<Step> steps_;  // of the command being done
  size_t next_ = 0;
  std::string error_;
};

}  // namespace engine::platform
