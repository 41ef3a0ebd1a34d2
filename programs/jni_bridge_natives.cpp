// The natives of the game's own host class, com.quenlo.orvane.AndroidJNI: each goes to the
// game's native method of its name (app/app_hooks.cpp), on the rendering thread.
#include <jni.h>

#include "engine/platform/jni/game_natives.h"

extern "C" {

JNIEXPORT void JNICALL Java_com_quenlo_orvane_AndroidJNI_ScaleMyView(JNIEnv* e, jclass,
                                                                     jstring percent) {
  engine::jni::callGameNative("ScaleMyView", engine::jni::utf8(e, percent));
}

JNIEXPORT void JNICALL Java_com_quenlo_orvane_AndroidJNI_isAdColonyAdAvailable(JNIEnv*, jclass) {
  engine::jni::callGameNative("isAdColonyAdAvailable", {});
}

JNIEXPORT void JNICALL Java_com_quenlo_orvane_AndroidJNI_AdColonyVideoShown(JNIEnv*, jclass) {
  engine::jni::callGameNative("AdColonyVideoShown", {});
}

}  // extern "C"
