#pragma once

#include <jni.h>

namespace engine::jni {

// The Java virtual machine that loaded the module, kept from JNI_OnLoad for the whole
// process (the JVM owns it; the module never destroys it).
void setJavaVM(JavaVM* vm);
JavaVM* javaVM();

// The calling thread's JNI environment; a thread the JVM does not know yet is attached
// (and stays attached: only the rendering thread calls the host). Null, with one log line,
// when no VM is kept or attaching fails.
JNIEnv* env();

}  // namespace engine::jni
