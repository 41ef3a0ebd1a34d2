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
  std::vector<JNINativeMethod> table;
  table.reserve(methods.size());
  // JNI's table takes its texts without const; RegisterNatives only reads them.
  for (const NativeMethod& m : methods)
    table.push_back({const_cast<char*>(m.name), const_cast<char*>(m.signature), m.function});
  const bool ok = e->RegisterNatives(cls, table.data(), static_cast<jint>(table.size())) == JNI_OK;
  if (!ok) {
    e->ExceptionClear();
    log("JNI: the natives of %s do not match its declarations", class_path);
  }
  e->DeleteLocalRef(cls);
  return ok;
}

}  // namespace engine::jni
