// The module's JNI border: the load hook and the natives of the host's classes. Everything
// here runs on the host's rendering thread, between frames, as the engine expects.
#include <jni.h>

#include <cstdio>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/autorelease_pool.h"
#include "engine/core/log.h"
#include "engine/core/ref_ptr.h"
#include "engine/net/http_client.h"
#include "engine/platform/game_folders.h"
#include "engine/platform/jni/game_hooks.h"
#include "engine/platform/jni/java_vm.h"
#include "engine/platform/jni/jni_host_backend.h"
#include "engine/runtime/application.h"
#include "engine/runtime/director.h"
#include "engine/runtime/touch_tracker.h"
#include "engine/runtime/view.h"
#include "engine/scene/scene.h"

namespace {

using engine::Director;

engine::platform::GameHooks& hooks() {
  static engine::platform::GameHooks h = engine::jni::gameHooks();
  return h;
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
// standard output (the log of this platform), HTTP completions run between frames.
void setUpPlatformOnce() {
  static bool done = false;
  if (done) return;
  done = true;
  engine::setPlatformLogEnabled(false);
  engine::setTraceSink([](const std::string& channel, const std::string& text) {
    std::printf("%s: %s\n", channel.c_str(), text.c_str());
    std::fflush(stdout);
  });
  Director::instance().setFramePump(
      [] { engine::HttpClient::getInstance()->dispatchCompletions(); });
}

void native(const char* name, const std::string& arg) {
  auto it = hooks().natives.find(name);
  if (it == hooks().natives.end()) {
    engine::log("JNI: the game has no native %s", name);
    return;
  }
  it->second(arg);
}

// The host's fingers by id (view pixels).
engine::TouchTracker& fingers() {
  static engine::TouchTracker f;
  return f;
}

void touch(engine::TouchPhase phase, jint id, jfloat x, jfloat y) {
  engine::RefPtr<engine::Touch> t = fingers().track(phase, id, engine::Vec2(x, y));
  Director::instance().dispatchTouches(phase, {t.get()});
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
  if (hooks().surface_created) hooks().surface_created(w, h);
}

JNIEXPORT void JNICALL Java_com_quenlo_orvane_engine_OrvaneRenderer_nativeRender(JNIEnv*, jclass) {
  Director::instance().mainLoop();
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
  Director::instance().dispatchBackKey();
}

JNIEXPORT void JNICALL Java_com_quenlo_orvane_engine_OrvaneRenderer_nativeOnPause(JNIEnv*, jclass) {
  if (engine::Application* app = engine::Application::getInstance())
    app->applicationDidEnterBackground();
}

JNIEXPORT void JNICALL Java_com_quenlo_orvane_engine_OrvaneRenderer_nativeOnResume(JNIEnv*,
                                                                                   jclass) {
  if (engine::Application* app = engine::Application::getInstance())
    app->applicationWillEnterForeground();
}

// The host is going away: the scene, its actions and timers and the HTTP worker are ended
// here, on the rendering thread, rather than left to the process's exit.
JNIEXPORT void JNICALL Java_com_quenlo_orvane_engine_OrvaneRenderer_nativeOnDestroy(JNIEnv*,
                                                                                    jclass) {
  fingers().clear();
  Director::instance().reset();
  engine::HttpClient::destroyInstance();
  engine::AutoreleasePool::instance().drain();
}

// The visible scene's node tree as one JSON object ("{}" before the first scene): what a
// host shows in its debug view, and what the JVM tests read.
JNIEXPORT jstring JNICALL Java_com_quenlo_orvane_engine_OrvaneRenderer_nativeDump(JNIEnv* e,
                                                                                  jclass) {
  nlohmann::json tree = nlohmann::json::object();
  if (engine::Scene* s = Director::instance().getVisibleScene()) s->dump(tree);
  return e->NewStringUTF(tree.dump().c_str());
}

// --- com.quenlo.orvane.AndroidJNI ---

JNIEXPORT void JNICALL Java_com_quenlo_orvane_AndroidJNI_ScaleMyView(JNIEnv* e, jclass,
                                                                     jstring percent) {
  native("ScaleMyView", utf8(e, percent));
}

JNIEXPORT void JNICALL Java_com_quenlo_orvane_AndroidJNI_isAdColonyAdAvailable(JNIEnv*, jclass) {
  native("isAdColonyAdAvailable", {});
}

JNIEXPORT void JNICALL Java_com_quenlo_orvane_AndroidJNI_AdColonyVideoShown(JNIEnv*, jclass) {
  native("AdColonyVideoShown", {});
}

}  // extern "C"
