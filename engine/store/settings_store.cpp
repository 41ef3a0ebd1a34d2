#include "engine/store/settings_store.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <sstream>

#include "engine/core/log.h"

namespace engine {
namespace {

std::string folderOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

bool writeAll(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

// The temporary file sits in the same folder so that the rename cannot cross file systems,
// which is what makes the replacement atomic. A temporary left by an interrupted run is simply
// overwritten.
bool replaceFile(const std::string& path, const std::string& text) {
  const std::string tmp = path + ".tmp";
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    log("SettingsStore: cannot save %s: %s", path.c_str(), std::strerror(errno));
    return false;
  }
  const bool written = writeAll(fd, text) && ::fsync(fd) == 0;
  const int write_errno = errno;
  const bool closed = ::close(fd) == 0;
  if (!written || !closed || ::rename(tmp.c_str(), path.c_str()) != 0) {
    const int err = !written ? write_errno : errno;
    ::unlink(tmp.c_str());
    log("SettingsStore: cannot save %s: %s", path.c_str(), std::strerror(err));
    return false;
  }
  // The rename itself is durable only once the folder is synced; failing that is not an error
  // of the save (the new content is already in place).
  const int dir = ::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

}  // namespace

SettingsStore& SettingsStore::instance() {
  static SettingsStore store;
  return store;
}

void SettingsStore::open(const std::string& file_path) {
  path_ = file_path;
  values_ = nlohmann::json::object();
  std::ifstream in(file_path, std::ios::binary);
  if (!in) return;
  std::stringstream text;
  text << in.rdbuf();
  const std::string content = text.str();
  if (content.find_first_not_of(" \t\r\n") == std::string::npos) return;
  nlohmann::json parsed = nlohmann::json::parse(content, nullptr, /*allow_exceptions=*/false);
  if (!parsed.is_object()) {
    log("SettingsStore: %s is damaged; starting with no settings", file_path.c_str());
    return;
  }
  values_ = std::move(parsed);
}

const nlohmann::json* SettingsStore::find(const std::string& key) const {
  const auto it = values_.find(key);
  return it == values_.end() ? nullptr : &*it;
}

bool SettingsStore::getBool(const std::string& key, bool default_value) const {
  const nlohmann::json* v = find(key);
  return v && v->is_boolean() ? v->get<bool>() : default_value;
}

int SettingsStore::getInt(const std::string& key, int default_value) const {
  const nlohmann::json* v = find(key);
  if (!v || !v->is_number_integer()) return default_value;
  if (v->is_number_unsigned()) {
    const auto u = v->get<std::uint64_t>();
    return u <= static_cast<std::uint64_t>(std::numeric_limits<int>::max()) ? static_cast<int>(u)
                                                                            : default_value;
  }
  const auto i = v->get<std::int64_t>();
  const bool fits = i >= std::numeric_limits<int>::min() && i <= std::numeric_limits<int>::max();
  return fits ? static_cast<int>(i) : default_value;
}

float SettingsStore::getFloat(const std::string& key, float default_value) const {
  const nlohmann::json* v = find(key);
  return v && v->is_number_float() ? static_cast<float>(v->get<double>()) : default_value;
}

std::string SettingsStore::getString(const std::string& key,
                                     const std::string& default_value) const {
  const nlohmann::json* v = find(key);
  return v && v->is_string() ? v->get<std::string>() : default_value;
}

bool SettingsStore::acceptKey(const std::string& key) const {
  if (!key.empty()) return true;
  log("SettingsStore: refusing a value with an empty key");
  return false;
}

void SettingsStore::setBool(const std::string& key, bool value) {
  if (!acceptKey(key)) return;
  values_[key] = value;
  trace("settings", key + "=" + (value ? "true" : "false"));
}

void SettingsStore::setInt(const std::string& key, int value) {
  if (!acceptKey(key)) return;
  values_[key] = value;
  trace("settings", key + "=" + fmtNumber(value));
}

void SettingsStore::setFloat(const std::string& key, float value) {
  if (!acceptKey(key)) return;
  if (!std::isfinite(value)) {
    log("SettingsStore: refusing %s: %g is not a storable number", key.c_str(), value);
    return;
  }
  // Stored as a JSON float (1.0, never 1) so that it reads back as a float.
  values_[key] = static_cast<double>(value);
  trace("settings", key + "=" + fmtNumber(value));
}

void SettingsStore::setString(const std::string& key, const std::string& value) {
  if (!acceptKey(key)) return;
  values_[key] = value;
  trace("settings", key + "=" + value);
}

bool SettingsStore::flush() {
  trace("settings", "flush");
  if (path_.empty()) {
    log("SettingsStore: flush before open; nothing saved");
    return false;
  }
  // Text that is not UTF-8 is written with replacement characters rather than thrown about.
  const std::string text =
      values_.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
  return replaceFile(path_, text);
}

}  // namespace engine
