/*
 * Holds the process's one VM pointer, from which env() finds the calling thread's environment;
 * setJavaVM has to run before that.
 */
#include "engine/platform/jni/java_vm.h"

#include "engine/core/log.h"

namespace engine::jni {
namespace {
JavaVM* g_vm = nullptr;
}  // namespace

void setJavaVM(JavaVM* vm) { g_vm = vm; }

JavaVM* javaVM() { return g_vm; }

JNIEnv* env() {
  if (!g_vm) {
    log("JNI: no Java VM: the module was not loaded by a JVM");
    return nullptr;
  }
  void* e = nullptr;
  const jint got = g_vm->GetEnv(&e, JNI_VERSION_1_4);
  if (got == JNI_OK) return static_cast<JNIEnv*>(e);
  if (got == JNI_EDETACHED && g_vm->AttachCurrentThread(&e, nullptr) == JNI_OK)
    return static_cast<JNIEnv*>(e);
  // After a failed attach this still prints GetEnv's code, -2 for a detached thread.
  log("JNI: cannot get an environment for this thread (%d)", static_cast<int>(got));
  return nullptr;
}

}  // namespace engine::jni
