// The module's JNI border: the load hook and the natives of the engine's host class (those of
// the game's own classes are game side, through game_natives.h). The game runs on the host's
// rendering thread, between frames, as the engine expects; the natives that a host may call
// from another thread (input, notices, the life cycle) reach it through a queue that the
// rendering thread runs at its next frame.
#include <jni.h>

#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

#include "engine/core/log.h"
#include "engine/platform/game_folders.h"
#include "engine/platform/game_session.h"
#include "engine/platform/jni/game_natives.h"
#include "engine/platform/jni/java_vm.h"
#include "engine/platform/jni/jni_host_backend.h"
#include "engine/platform/jni/module_hooks.h"
#include "engine/platform/render_thread_queue.h"

namespace {

using engine::platform::GameSession;

// The game the module carries, without a surface of its own (the host draws). It lives as
// long as the process: a loaded module is never unloaded, and the host ends the game's run
// through nativeOnDestroy rather than through the process's exit.
GameSession& session() {
  static GameSession* s = new GameSession(engine::jni::moduleHooks(), nullptr);
  return *s;
}

// A finger sampled several times a frame on each of ten fingers still leaves room; beyond
// this the rendering thread has stopped coming, and holding more would only grow memory.
constexpr size_t kMaxWaitingCalls = 1024;

// What the host sends from any thread, for the thread that renders (the one that calls
// nativeInit and nativeRender).
engine::platform::RenderThreadQueue& renderThread() {
  static auto* q = new engine::platform::RenderThreadQueue(kMaxWaitingCalls);
  return *q;
}

// The platform side that a headless host has no other place for: trace lines go to
// standard output (the log of this platform); the session runs HTTP completions between
// frames. Once, whichever thread comes first.
void setUpPlatformOnce() {
  static std::once_flag once;
  std::call_once(once, [] {
    engine::setPlatformLogEnabled(false);
    engine::setTraceSink([](const std::string& channel, const std::string& text) {
      std::printf("%s: %s\n", channel.c_str(), text.c_str());
      std::fflush(stdout);
    });
    session();
  });
}

void touch(engine::TouchPhase phase, jint id, jfloat x, jfloat y) {
  renderThread().post([=] { session().touch(phase, id, engine::Vec2(x, y)); });
}

}  // namespace

namespace engine::jni {

void callGameNative(const std::string& name, std::string arg) {
  renderThread().post([name, arg = std::move(arg)] { session().native(name, arg); });
}

std::string utf8(JNIEnv* e, jstring s) {
  if (!s) return {};
  const char* chars = e->GetStringUTFChars(s, nullptr);
  if (!chars) return {};
  std::string out(chars);
  e->ReleaseStringUTFChars(s, chars);
  return out;
}

}  // namespace engine::jni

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
  renderThread().post([assets = engine::jni::utf8(e, assets), data = engine::jni::utf8(e, data)] {
    engine::platform::setGameFolders(assets, data, session().hooks().saved_files);
  });
}

// The thread that calls this and nativeRender is the one the game runs on; what other
// threads sent before runs first.
JNIEXPORT void JNICALL Java_com_quenlo_orvane_engine_OrvaneRenderer_nativeInit(JNIEnv*, jclass,
                                                                               jint w, jint h) {
  setUpPlatformOnce();
  renderThread().runWaiting();
  session().surfaceCreated(w, h);
}

JNIEXPORT void JNICALL Java_com_quenlo_orvane_engine_OrvaneRenderer_nativeRender(JNIEnv*, jclass) {
  renderThread().runWaiting();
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
  renderThread().post([] { session().back(); });
}

JNIEXPORT void JNICALL Java_com_quenlo_orvane_engine_OrvaneRenderer_nativeOnPause(JNIEnv*, jclass) {
  renderThread().post([] { session().pause(); });
}

JNIEXPORT void JNICALL Java_com_quenlo_orvane_engine_OrvaneRenderer_nativeOnResume(JNIEnv*,
                                                                                   jclass) {
  renderThread().post([] { session().resume(); });
}

// The host is going away: the scene, its actions and timers and the HTTP worker are ended
// on the rendering thread rather than left to the process's exit. A later nativeInit starts
// the game again, as on first launch.
JNIEXPORT void JNICALL Java_com_quenlo_orvane_engine_OrvaneRenderer_nativeOnDestroy(JNIEnv*,
                                                                                    jclass) {
  renderThread().post([] { session().end(); });
}

// The visible scene's node tree as one JSON object ("{}" before the first scene): what a
// host shows in its debug view, and what the JVM tests read. It answers at once, so it reads
// the scene where it is called: on the thread that renders.
JNIEXPORT jstring JNICALL Java_com_quenlo_orvane_engine_OrvaneRenderer_nativeDump(JNIEnv* e,
                                                                                  jclass) {
  return e->NewStringUTF(session().sceneJson().c_str());
}

}  // extern "C"
