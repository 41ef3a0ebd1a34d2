#pragma once

#include <map>
#include <string>

namespace engine {

// Where files come from: the asset root (read-only package files) and the writable folder.
// Look-ups of asset names are cached; `purgeCachedEntries` forgets them.
class FileSystem {
 public:
  // The shared instance, created on first use; `destroyInstance` discards it so the next
  // access starts afresh (same roots: they are process settings, kept outside the instance).
  static FileSystem& instance();
  static void destroyInstance();

  // Default "assets", relative to the working folder. Changing it forgets cached look-ups.
  static void setAssetRoot(const std::string& dir);
  static const std::string& assetRoot();
  // Created if missing (one log line when it cannot be). Kept as an absolute path, so files
  // that the program builds from it are never mistaken for asset names. An empty `dir` goes
  // back to the default: $XDG_DATA_HOME/orvane, else ~/.local/share/orvane.
  static void setWritablePath(const std::string& dir);

  // Full path of a name. Absolute names are kept as they are (the program built them, e.g.
  // from the writable folder). Relative names are asset names, looked for under the asset
  // root only (not the working folder, so nothing depends on where the program started);
  // found ones are cached. A name not found, or one that climbs out of the asset root with
  // "..", is returned unchanged so that loading it fails with the name in the message.
  std::string fullPathForFilename(const std::string& name);
  bool isFileExist(const std::string& name);
  // The writable folder, ending with '/'.
  std::string writablePath() const;
  void purgeCachedEntries();
  size_t cachedEntries() const { return cache_.size(); }

 private:
  std::map<std::string, std::string> cache_;
};

}  // namespace engine
