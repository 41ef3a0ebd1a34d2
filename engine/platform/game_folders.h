#pragma once

#include <string>

namespace engine::platform {

// Where the game's files are, as every platform sets it up before the first surface: the
// asset root (pictures, sounds, the font) and the writable folder, whose settings file the
// store then reads.
void setGameFolders(const std::string& assets, const std::string& data);

}  // namespace engine::platform
