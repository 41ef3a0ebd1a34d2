#include "engine/store/settings_store.h"

#include <cmath>
#include <limits>
#include <utility>

#include "engine/core/log.h"
#include "engine/store/settings_medium.h"

namespace engine {
namespace {

// Accepts only what the store itself writes: one object of plain values (bool, number,
// string; a null is tolerated and reads as absent). Parsing stops at the first array or inner
// object, so nesting can never go deeper than one level, however the file was made: neither
// the parser nor the writer of the next flush can be driven into deep recursion.
class FlatObjectReader : public nlohmann::json_sax<nlohmann::json> {
 public:
  nlohmann::json values = nlohmann::json::object();
  std::string why;  // set when the text is refused

  bool null() override { return value(nullptr); }
  bool boolean(bool v) override { return value(v); }
  bool number_integer(number_integer_t v) override { return value(v); }
  bool number_unsigned(number_unsigned_t v) override { return value(v); }
  bool number_float(number_float_t v, const string_t&) override { return value(v); }
  bool string(string_t& v) override { return value(std::move(v)); }
  bool binary(binary_t&) override { return refuse("holds binary data"); }
  bool start_object(std::size_t) override {
    if (in_object_) return refuse("holds an object inside the object");
    in_object_ = true;
    return true;
  }
  bool key(string_t& k) override {
    key_ = std::move(k);
    return true;
  }
  bool end_object() override { return true; }
  bool start_array(std::size_t) override {
    return refuse(in_object_ ? "holds an array" : "not a JSON object");
  }
  bool end_array() override { return false; }  // never reached: every array is refused
  bool parse_error(std::size_t position, const std::string&,
                   const nlohmann::detail::exception&) override {
    // The position, not the parser's message: that quotes the file's bytes, control
    // characters and all.
    return refuse("not valid JSON at byte " + std::to_string(position));
  }

 private:
  template <typename T>
  bool value(T&& v) {
    if (!in_object_) return refuse("not a JSON object");
    values[key_] = std::forward<T>(v);
    return true;
  }
  bool refuse(std::string reason) {
    if (why.empty()) why = std::move(reason);
    return false;
  }

  bool in_object_ = false;
  std::string key_;
};

}  // namespace

SettingsStore& SettingsStore::instance() {
  static SettingsStore store;
  return store;
}

void SettingsStore::open(const std::string& file_path) {
  path_ = file_path;
  values_ = nlohmann::json::object();
  std::string content, why;
  const SettingsRead read = readSettings(file_path, &content, &why);
  if (read == SettingsRead::Missing) return;
  if (read == SettingsRead::Refused) {
    setSettingsAside(file_path, why);
    return;
  }
  if (content.find_first_not_of(" \t\r\n") == std::string::npos) return;
  FlatObjectReader reader;
  if (!nlohmann::json::sax_parse(content, &reader)) {
    setSettingsAside(file_path, reader.why.empty() ? "not valid JSON" : reader.why);
    return;
  }
  values_ = std::move(reader.values);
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
  std::string error;
  if (writeSettings(path_, text, &error)) return true;
  log("SettingsStore: cannot save %s: %s", path_.c_str(), error.c_str());
  return false;
}

}  // namespace engine
