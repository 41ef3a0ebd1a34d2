#pragma once

#include <jni.h>

#include <string>

namespace engine::jni {

// For the natives of the game's own host classes, which the game side of the module defines:
// calls the game's native method `name` (GameHooks::natives) with `arg` on the rendering
// thread, at its next frame, whichever thread the host calls from.
void callGameNative(const std::string& name, std::string arg);

// A Java string as UTF-8; empty for null.
std::string utf8(JNIEnv* e, jstring s);

}  // namespace engine::jni
