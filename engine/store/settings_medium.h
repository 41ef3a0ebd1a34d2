#pragma once

#include <string>

namespace engine {

// Where the settings' text is kept, one back end per build: a file of the writable folder
// natively, the browser's local storage in a page (under the same name). The store parses
// and writes the text; the medium only keeps it, whole.

enum class SettingsRead { Missing, Read, Refused };

// Reads the text kept under `name` into `content`; `why` says what was wrong with a refused
// one (too large, unreadable, not a plain file).
SettingsRead readSettings(const std::string& name, std::string* content, std::string* why);
// Keeps damaged text beside the store as `<name>.bad` (replacing an older one), so that the
// next write does not destroy what may still be worth a look, and says so in one line.
void setSettingsAside(const std::string& name, const std::string& why);
// Replaces the text under `name` whole, never leaving a part of it; false, with `error`
// saying why, when the old text is kept.
bool writeSettings(const std::string& name, const std::string& text, std::string* error);

}  // namespace engine
