/*
 * Records the write times of a folder's PNG files and compares two such records to find the
 * pictures written in between.
 */
#include "engine/platform/runner/written_pictures.h"

namespace engine::platform {

FolderPictures picturesIn(const std::string& folder) {
  namespace fs = std::filesystem;
  FolderPictures found;
  std::error_code ec;
  // With an error code nothing is thrown here; a folder that cannot be opened ends the loop at
  // once.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code entry_ec;
    if (!it->is_regular_file(entry_ec) || it->path().extension() != ".png") continue;
    const fs::file_time_type written = it->last_write_time(entry_ec);
    // A file whose time cannot be read is left out.
    if (!entry_ec) found[it->path().filename().string()] = written;
  }
  return found;
}

std::vector<std::string> picturesWritten(const FolderPictures& before,
                                         const FolderPictures& after) {
  std::vector<std::string> names;
  for (const auto& [name, written] : after) {
    const auto was = before.find(name);
    if (was == before.end() || was->second != written) names.push_back(name);
  }
  return names;
}

}  // namespace engine::platform
