#include "engine/assets/file_system.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <system_error>

#include "engine/core/atomic_file.h"
#include "engine/core/log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Process settings: they outlive the instance, so destroyInstance keeps them.
struct Roots {
  std::string assets = "assets";
  std::string writable;  // empty until set or first asked for
};
Roots& roots() {
  static Roots r;
  return r;
}

std::unique_ptr<FileSystem>& slot() {
  static std::unique_ptr<FileSystem> s;
  return s;
}

std::string defaultWritablePath() {
  // XDG says a relative XDG_DATA_HOME is invalid and must be ignored.
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && fs::path(xdg).is_absolute()) return (fs::path(xdg) / "orvane").string();
  const char* home = std::getenv("HOME");
  if (home && *home) return (fs::path(home) / ".local/share/orvane").string();
  return "orvane-data";  // no home at all (bare containers): next to the working folder
}

// Absolute, created, ending with '/'. Every program and the JNI module set the writable folder
// up before anything is saved, which makes this the engine's one place to stop a full disk
// (the file-size limit) from killing the process: writes then fail and say so instead.
std::string prepareWritable(const std::string& dir) {
  ignoreFileSizeSignal();
  std::error_code ec;
  fs::path p = fs::absolute(dir, ec);
  if (ec) p = dir;
  fs::create_directories(p, ec);
  if (ec || !fs::is_directory(p)) {
    log("cannot create writable folder %s: %s", p.c_str(),
        ec ? ec.message().c_str() : "not a folder");
  }
  std::string s = p.string();
  if (s.empty() || s.back() != '/') s += '/';
  return s;
}

// True when the relative name leaves the folder it is resolved in ("../x", "a/../../x").
bool climbsOut(const std::string& name) {
  int depth = 0;
  for (const fs::path& part : fs::path(name)) {
    if (part == "..") {
      if (--depth < 0) return true;
    } else if (part != "." && !part.empty()) {
      ++depth;
    }
  }
  return false;
}

bool isRegularFile(const std::string& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

}  // namespace

FileSystem& FileSystem::instance() {
  if (!slot()) slot() = std::make_unique<FileSystem>();
  return *slot();
}

void FileSystem::destroyInstance() { slot().reset(); }

void FileSystem::setAssetRoot(const std::string& dir) {
  roots().assets = dir;
  if (slot()) slot()->purgeCachedEntries();
}

const std::string& FileSystem::assetRoot() { return roots().assets; }

void FileSystem::setWritablePath(const std::string& dir) {
  roots().writable = prepareWritable(dir.empty() ? defaultWritablePath() : dir);
}

std::string FileSystem::writablePath() const {
  if (roots().writable.empty()) roots().writable = prepareWritable(defaultWritablePath());
  // Removed while the game runs: made again (quietly; a save that still fails says so).
  std::error_code ec;
  if (!fs::exists(roots().writable, ec)) fs::create_directories(roots().writable, ec);
  return roots().writable;
}

std::string FileSystem::fullPathForFilename(const std::string& name) {
  if (name.empty() || fs::path(name).is_absolute()) return name;
  if (const auto it = cache_.find(name); it != cache_.end()) return it->second;
  if (climbsOut(name)) {
    log("refusing asset name %s: it leaves the asset folder", name.c_str());
    return name;
  }
  const std::string& root = roots().assets;
  std::string full = root.empty() || root.back() == '/' ? root + name : root + '/' + name;
  if (!isRegularFile(full)) return name;
  cache_.emplace(name, full);
  return full;
}

bool FileSystem::isFileExist(const std::string& name) {
  return isRegularFile(fullPathForFilename(name));
}

void FileSystem::purgeCachedEntries() { cache_.clear(); }

}  // namespace engine
