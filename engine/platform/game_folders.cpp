/*
 * Points file lookup, fonts and settings at the game's folders.
 */
#include "engine/platform/game_folders.h"

#include "engine/assets/file_system.h"
#include "engine/assets/font.h"
#include "engine/store/settings_store.h"

#ifndef ORVANE_DEFAULT_ASSET_DIR
#define ORVANE_DEFAULT_ASSET_DIR "assets"
#endif

namespace engine::platform {

void setGameFolders(const std::string& assets, const std::string& data) {
  FileSystem::setAssetRoot(assets);
  FileSystem::setWritablePath(data);
  Font::setSearchDir(assets);
  // The path is read back from FileSystem, not taken from `data`, which may be empty; this
  // therefore follows setWritablePath.
  SettingsStore::instance().open(FileSystem::instance().writablePath() + "settings.json");
}

std::string buildAssetFolder() { return ORVANE_DEFAULT_ASSET_DIR; }

}  // namespace engine::platform
