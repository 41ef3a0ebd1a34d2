/*
 * Makes a host call in three steps: check the signature, look up class and method, then call. The
 * result is false when the call could not be made and true once it was, even if the host method
 * threw.
 */
#include "engine/platform/jni/jni_host_backend.h"

#include "engine/core/log.h"
#include "engine/platform/jni/java_vm.h"

namespace engine::jni {
namespace {

// Clears a pending exception; true when there was one.
bool clearException(JNIEnv* e) {
  if (!e->ExceptionCheck()) return false;
  e->ExceptionClear();
  return true;
}

}  // namespace

bool JniHostBackend::callStatic(const std::string& class_path, const std::string& method,
                                const std::string& signature) {
  // Only calls without arguments are made, returning nothing or an object.
  const bool returns_void = signature == "()V";
  // rfind with position 0 is a prefix test: "()Ljava/lang/String;" and "()[I" pass, while "()I"
  // and "(I)V" are refused before JNI is touched.
  const bool returns_object = signature.rfind("()L", 0) == 0 || signature.rfind("()[", 0) == 0;
  if (!returns_void && !returns_object) {
    log("JNI: unsupported host signature %s for %s", signature.c_str(), method.c_str());
    return false;
  }
  JNIEnv* e = env();
  if (!e) return false;

  jclass cls = e->FindClass(class_path.c_str());
  if (!cls) {
    clearException(e);
    return false;
  }
  jmethodID id = e->GetStaticMethodID(cls, method.c_str(), signature.c_str());
  if (!id) {
    clearException(e);
    e->DeleteLocalRef(cls);
    return false;
  }
  trace("host", method);
  if (returns_void) {
    e->CallStaticVoidMethod(cls, id);
  } else if (jobject result = e->CallStaticObjectMethod(cls, id)) {
    e->DeleteLocalRef(result);
  }
  // The exception is cleared before DeleteLocalRef and before the next host call, which must not
  // start with one pending.
  if (clearException(e)) log("JNI: host method %s threw; ignored", method.c_str());
  e->DeleteLocalRef(cls);
  return true;
}

}  // namespace engine::jni
