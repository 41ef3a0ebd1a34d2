// The module's JNI border: the load hook and the natives of the host's classes. Everything
// here runs on the host's rendering thread, between frames, as the engine expects.
#include <jni.h>

#include <cstdio>
#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/platform/game_folders.h"
#include "engine/platform/game_session.h"
#include "engine/platform/jni/java_vm.h"
#include "engine/platform/jni/jni_host_backend.h"
#include "engine/platform/jni/module_hooks.h"

namespace {

using engine::platform::GameSession;

// The game the module carries, without a surface of its own (the host draws). It lives as
// long as the process: a loaded module is never unloaded, and the host ends the game's run
// through nativeOnDestroy rather than through the process's exit.
GameSession& session() {
  static GameSession* s = new GameSession(engine::jni::moduleHooks(), nullptr);
  return *s;
}

// A Java string as UTF-8; empty for null.
std::string utf8(JNIEnv* e, jstring s) {
  if (!s) return {};
  const char* chars = e->GetStringUTFChars(s, nullptr);
  if (!chars) return {};
  std::string out(chars);
  e->ReleaseStringUTFChars(s, chars);
  return out;
}

// The platform side that a headless host has no other place for: trace lines go to
// standard output (the log of this platform); the session runs HTTP completions between
// frames.
void setUpPlatformOnce() {
  static bool done = false;
  if (done) return;
  done = true;
  engine::setPlatformLogEnabled(false);
  engine::setTraceSink([](const std::string& channel, const std::string& text) {
    std::printf("%s: %s\n", channel.c_str(), text.c_str());
    std::fflush(stdout);
  });
  session();
}

void touch(engine::TouchPhase phase, jint id, jfloat x, jfloat y) {
  session().touch(phase, id, engine::Vec2(x, y));
}

}  // namespace

extern "C" {

JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void*) {
  engine::jni::setJavaVM(vm);
  engine::host::setBackend(std::make_unique<engine::jni::JniHostBackend>());
  return JNI_VERSION_1_4;
}

// --- com.quenlo.orvane.engine.OrvaneRenderer ---

// Where the package's files are and the writable folder; before the first nativeInit.
JNIEXPORT void JNICALL Java_com_quenlo_orvane_engine_OrvaneRenderer_nativeSetPaths(JNIEnv* e,
                                                                                   jclass,
                                                                                   jstring assets,
                                                                                   jstring data) {
  setUpPlatformOnce();
  engine::platform::setGameFolders(utf8(e, assets), utf8(e, data));
}

JNIEXPORT void JNICALL Java_com_quenlo_orvane_engine_OrvaneRenderer_nativeInit(JNIEnv*, jclass,
                                                                               jint w, jint h) {
  setUpPlatformOnce();
  session().surfaceCreated(w, h);
}

JNIEXPORT void JNICALL Java_com_quenlo_orvane_engine_OrvaneRenderer_nativeRender(JNIEnv*, jclass) {
  session().step();
}

JNIEXPORT void JNICALL Java_com_quenlo_orvane_engine_OrvaneRenderer_nativeTouchesBegin(
    JNIEnv*, jclass, jint id, jfloat x, jfloat y) {
  touch(engine::TouchPhase::Began, id, x, y);
}

JNIEXPORT void JNICALL Java_com_quenlo_orvane_engine_OrvaneRenderer_nativeTouchesMove(
    JNIEnv*, jclass, jint id, jfloat x, jfloat y) {
  touch(engine::TouchPhase::Moved, id, x, y);
}

JNIEXPORT void JNICALL Java_com_quenlo_orvane_engine_OrvaneRenderer_nativeTouchesEnd(
    JNIEnv*, jclass, jint id, jfloat x, jfloat y) {
  touch(engine::TouchPhase::Ended, id, x, y);
}

JNIEXPORT void JNICALL Java_com_quenlo_orvane_engine_OrvaneRenderer_nativeTouchesCancel(
    JNIEnv*, jclass, jint id, jfloat x, jfloat y) {
  touch(engine::TouchPhase::Cancelled, id, x, y);
}

JNIEXPORT void JNICALL Java_com_quenlo_orvane_engine_OrvaneRenderer_nativeKeyBack(JNIEnv*, jclass) {
  session().back();
}

JNIEXPORT void JNICALL Java_com_quenlo_orvane_engine_OrvaneRenderer_nativeOnPause(JNIEnv*, jclass) {
  session().pause();
}

JNIEXPORT void JNICALL Java_com_quenlo_orvane_engine_OrvaneRenderer_nativeOnResume(JNIEnv*,
                                                                                   jclass) {
  session().resume();
}

// The host is going away: the scene, its actions and timers and the HTTP worker are ended
// here, on the rendering thread, rather than left to the process's exit. A later nativeInit
// starts the game again, as on first launch.
JNIEXPORT void JNICALL Java_com_quenlo_orvane_engine_OrvaneRenderer_nativeOnDestroy(JNIEnv*,
                                                                                    jclass) {
  session().end();
}

// The visible scene's node tree as one JSON object ("{}" before the first scene): what a
// host shows in its debug view, and what the JVM tests read.
JNIEXPORT jstring JNICALL Java_com_quenlo_orvane_engine_OrvaneRenderer_nativeDump(JNIEnv* e,
                                                                                  jclass) {
  return e->NewStringUTF(session().sceneJson().c_str());
}

// --- com.quenlo.orvane.AndroidJNI ---

JNIEXPORT void JNICALL Java_com_quenlo_orvane_AndroidJNI_ScaleMyView(JNIEnv* e, jclass,
                                                                     jstring percent) {
  session().native("ScaleMyView", utf8(e, percent));
}

JNIEXPORT void JNICALL Java_com_quenlo_orvane_AndroidJNI_isAdColonyAdAvailable(JNIEnv*, jclass) {
  session().native("isAdColonyAdAvailable", {});
}

JNIEXPORT void JNICALL Java_com_quenlo_orvane_AndroidJNI_AdColonyVideoShown(JNIEnv*, jclass) {
  session().native("AdColonyVideoShown", {});
}

}  // extern "C"
