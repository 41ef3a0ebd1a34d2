#pragma once

#include <jni.h>

#include <vector>

namespace engine::jni {

// One native method of a host class: its Java name, its type signature and the function that
// implements it.
struct NativeMethod {
  const char* name;
  const char* signature;
  void* function;
};

// Binds `methods` to the host class `class_path` (RegisterNatives), as a module does from
// JNI_OnLoad. A class the host lacks, or a native it does not declare with that signature,
// leaves an exception pending that would kill the JVM at the next call: it is cleared, one
// log line names what is missing, the other methods are bound all the same, and the result
// is false.
bool registerNatives(JNIEnv* e, const char* class_path, const std::vector<NativeMethod>& methods);

}  // namespace engine::jni
