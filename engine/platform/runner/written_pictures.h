#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace engine::platform {

// The PNG files directly in a folder, with their last write times: taken before a run and
// again after it, they tell which pictures the run wrote.
using FolderPictures = std::map<std::string, std::filesystem::file_time_type>;

// An unreadable or missing folder has none.
FolderPictures picturesIn(const std::string& folder);
// The names, in order, of the pictures of `after` that are new or changed since `before`.
std::vector<std::string> picturesWritten(const FolderPictures& before, const FolderPictures& after);

}  // namespace engine::platform
