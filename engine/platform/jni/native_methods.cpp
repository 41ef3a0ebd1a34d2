#include "engine/platform/jni/native_methods.h"

#include "engine/core/log.h"

namespace engine::jni {

bool registerNatives(JNIEnv* e, const char* class_path, const std::vector<NativeMethod>& methods) {
  jclass cls = e->FindClass(class_path);
  if (!cls) {
    e->ExceptionClear();
    log("JNI: no class %s: its natives are not registered", class_path);
    return false;
  }
  // One at a time: RegisterNatives binds none of a batch when one is missing, and a host
  // that lacks one native should still get the others.
  bool all = true;
  for (const NativeMethod& m : methods) {
    // JNI's table takes its texts without const; RegisterNatives only reads them.
    const JNINativeMethod one = {const_cast<char*>(m.name), const_cast<char*>(m.signature),
                                 m.function};
    if (e->RegisterNatives(cls, &one, 1) == JNI_OK) continue;
    e->ExceptionClear();
    log("JNI: %s declares no native %s %s; it is not bound", class_path, m.name, m.signature);
    all = false;
  }
  e->DeleteLocalRef(cls);
  return all;
}

}  // namespace engine::jni
