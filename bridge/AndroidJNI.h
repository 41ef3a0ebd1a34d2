#pragma once

#include <string>

// What the host's native methods do in the module (the JNI layer and the desktop and
// headless hosts call these on the rendering thread).
namespace AndroidJNI {

// A view-scale request: the percentage of the screen height the game may use, as text.
void ScaleMyView(const std::string& percent_text);
// Video-ad notices from the host.
void isAdColonyAdAvailable();
void AdColonyVideoShown();

}  // namespace AndroidJNI
