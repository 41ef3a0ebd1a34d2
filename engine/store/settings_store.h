#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace engine {

// The key-value settings that the game and its host share, kept as one JSON object in a file
// of the writable folder. Values keep their type (a float written as 1.0 reads back as a
// float), and a getter whose key holds another type answers its default, so a host that wrote
// a key differently can never make the game misread it. Setters change memory only; `flush`
// is what reaches the disk, atomically, so a crash mid-write leaves the previous file whole.
// Render-thread only: nothing here locks.
class SettingsStore {
 public:
  static SettingsStore& instance();

  // Forgets the values in memory and reads `file_path` (the app passes
  // `<writable folder>/settings.json`). A missing or empty file reads as empty. A damaged one
  // reads as empty too, with one log line, and is renamed to `<file_path>.bad` (replacing an
  // older one) so that the next flush writes a fresh file beside it. Damaged is anything this
  // store does not write: not JSON, not one object, a value that is an array or an object,
  // more than 1 MB, or not a regular file (a FIFO or a device is never waited on).
  void open(const std::string& file_path);
  const std::string& path() const { return path_; }

  // Each getter answers `default_value` when the key is absent or holds another type.
  bool getBool(const std::string& key, bool default_value) const;
  int getInt(const std::string& key, int default_value) const;
  float getFloat(const std::string& key, float default_value) const;
  std::string getString(const std::string& key, const std::string& default_value) const;

  // Each setter traces `settings: <key>=<value>`. An empty key, or a float that is not finite
  // (JSON cannot hold it), is refused with one log line.
  void setBool(const std::string& key, bool value);
  void setInt(const std::string& key, int value);
  void setFloat(const std::string& key, float value);
  void setString(const std::string& key, const std::string& value);

  // Writes every value to the file through replaceFileAtomically, so that another copy of the
  // game flushing the same file, a reader or a crash only ever meets a whole file. On failure
  // logs one line, leaves the old file as it was and returns false; the values stay in memory
  // for the next try.
  bool flush();

 private:
  SettingsStore() = default;
  bool acceptKey(const std::string& key) const;
  const nlohmann::json* find(const std::string& key) const;

  std::string path_;
  nlohmann::json values_ = nlohmann::json::object();
};

}  // namespace engine
