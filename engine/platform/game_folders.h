#pragma once

#include <string>
#include <vector>

namespace engine::platform {

// Where the game's files are, as every platform sets it up before the first surface: the
// asset root (pictures, sounds, the font) and the writable folder, whose settings file the
// store then reads. An empty writable folder is the per-user data folder. The temporaries
// that saves of the settings and of `saved_files` (names in the writable folder) left when
// their process was killed are removed first; those of saves still under way, in another
// copy of the game on the same folder, stay.
void setGameFolders(const std::string& assets, const std::string& data,
                    const std::vector<std::string>& saved_files);

// The folder this build's asset step writes into: the programs' asset root unless told
// otherwise.
std::string buildAssetFolder();

}  // namespace engine::platform
