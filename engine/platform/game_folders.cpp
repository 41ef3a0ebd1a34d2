/*
 * Points the file system, the font search and the settings store at the game's folders. The order
 * matters: the roots are set first, then the writable path is read back, leftovers are removed
 * from it and the settings are opened there.
 */
#include "engine/platform/game_folders.h"

#include "engine/assets/file_system.h"
#include "engine/assets/font.h"
#include "engine/core/atomic_file.h"
#include "engine/core/log.h"
#include "engine/store/settings_store.h"

#ifndef ORVANE_DEFAULT_ASSET_DIR
// A relative path, so without a folder from the build the assets are looked for from the directory
// the program runs in.
#define ORVANE_DEFAULT_ASSET_DIR "assets"
#endif

namespace engine::platform {

namespace {

constexpr const char* kSettingsFile = "settings.json";

// Each killed save leaves a whole file's worth of bytes behind; without this a folder only
// ever grows.
void removeLeftovers(const std::string& folder, const std::vector<std::string>& saved_files) {
  int removed = removeStaleTemporaries(folder + kSettingsFile);
  for (const std::string& name : saved_files) removed += removeStaleTemporaries(folder + name);
  if (removed > 0) log("removed %d temporary files of interrupted saves", removed);
}

}  // namespace

void setGameFolders(const std::string& assets, const std::string& data,
                    const std::vector<std::string>& saved_files) {
  FileSystem::setAssetRoot(assets);
  FileSystem::setWritablePath(data);
  Font::setSearchDir(assets);
  // Read back rather than taken from `data`, which may be empty.
  const std::string folder = FileSystem::instance().writablePath();
  removeLeftovers(folder, saved_files);
  SettingsStore::instance().open(folder + kSettingsFile);
}

std::string buildAssetFolder() { return ORVANE_DEFAULT_ASSET_DIR; }

}  // namespace engine::platform
