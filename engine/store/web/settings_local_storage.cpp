#include <cstdlib>
#include <string>

#include "engine/core/log.h"
#include "engine/store/settings_medium.h"

// The page's local storage keeps the settings' text under the name the store gives (the
// settings file's path in the writable folder), the same JSON as the native file. A page
// whose storage is off (a private window, a full quota) reads as empty and fails its writes.

namespace {

// The store holds a handful of short values; anything larger is not text this game wrote.
constexpr int kMaxChars = 1 << 20;

}  // namespace

// The page's side (library_local_storage.js).
extern "C" {
char* orvane_storage_get(const char* name, int max_chars, int* refused, char** why);
char* orvane_storage_set(const char* name, const char* text);
int orvane_storage_move(const char* name, const char* bad);
}

namespace {

// Takes a malloc'ed text of the page into a string.
std::string take(char* text) {
  std::string s = text ? text : "";
  std::free(text);
  return s;
}

}  // namespace

namespace engine {

SettingsRead readSettings(const std::string& name, std::string* content, std::string* why) {
  int refused = 0;
  char* reason = nullptr;
  char* text = orvane_storage_get(name.c_str(), kMaxChars, &refused, &reason);
  if (refused) {
    *why = take(reason);
    return SettingsRead::Refused;
  }
  if (!text) return SettingsRead::Missing;
  *content = take(text);
  return SettingsRead::Read;
}

void setSettingsAside(const std::string& name, const std::string& why) {
  const std::string bad = name + ".bad";
  if (orvane_storage_move(name.c_str(), bad.c_str()))
    log("SettingsStore: %s is damaged (%s); kept as %s, starting with no settings", name.c_str(),
        why.c_str(), bad.c_str());
  else
    log("SettingsStore: %s is damaged (%s) and cannot be kept aside; starting with no settings",
        name.c_str(), why.c_str());
}

bool writeSettings(const std::string& name, const std::string& text, std::string* error) {
  const std::string refused = take(orvane_storage_set(name.c_str(), text.c_str()));
  if (refused.empty()) return true;
  *error = refused;
  return false;
}

}  // namespace engine
