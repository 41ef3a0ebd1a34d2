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

  static void setAssetRoot(const std::string& dir);
  static void setWritablePath(const std::string& dir);  // created if missing

  // Full path of an asset name (absolute names are kept); the name itself when not found.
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
