#pragma once

#include <string>

namespace engine::platform {

// Where the game's files are, as every platform sets it up before the first surface: the
// asset root (pictures, sounds, the font) and the writable folder, whose settings file the
// store then reads. An empty writable folder is the per-user data folder.
void setGameFolders(const std::string& assets, const std::string& data);

// The folder this build's asset step writes into: the programs' asset root unless told
// otherwise.
std::string buildAssetFolder();

}  // namespace engine::platform
