#pragma once

#include <functional>
#include <string>

namespace engine {

// The platform's message box: title and text. Every box is written to the trace
// (`message: <title> | <text>`); the platform installs a presenter that shows it (the
// desktop draws an in-game modal box; headless shows nothing).
void messageBox(const std::string& title, const std::string& text);
using MessageBoxPresenter = std::function<void(const std::string& title, const std::string& text)>;
void setMessageBoxPresenter(MessageBoxPresenter presenter);

}  // namespace engine
