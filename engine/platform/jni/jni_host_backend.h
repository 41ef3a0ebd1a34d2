#pragma once

#include <string>

#include "engine/runtime/host_calls.h"

namespace engine::jni {

// Host calls through real JNI: FindClass, GetStaticMethodID by signature, then a static
// call of the kind the signature's return type asks for. A class or method that is missing
// leaves a NoClassDefFoundError or NoSuchMethodError pending, which would kill the JVM at
// the next JNI call: it is cleared, and the call is a silent no-op. Every local reference
// the call makes is deleted, since the rendering thread never returns to Java to free them.
class JniHostBackend : public host::Backend {
 public:
  // Writes `host: <method>` to the trace for each call that was found and made.
  bool callStatic(const std::string& class_path, const std::string& method,
                  const std::string& signature) override;
};

}  // namespace engine::jni
