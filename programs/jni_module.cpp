// The module a JVM loads: the load hook binds the natives of the host's two classes from the
// tables below, so each native's name is written once. The game runs on the host's rendering
// thread, between frames, as the engine expects; the natives that a host may call from
// another thread (input, notices, the life cycle) reach it through a queue that the
// rendering thread runs at its next frame.
#include <jni.h>

#include <array>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/file_system.h"
#include "engine/audio/audio_engine.h"
#include "engine/audio/recording/recording_audio.h"
#include "engine/core/log.h"
#include "engine/platform/game_folders.h"
#include "engine/platform/game_session.h"
#include "engine/platform/jni/java_vm.h"
#include "engine/platform/jni/jni_host_backend.h"
#include "engine/platform/jni/native_methods.h"
#include "engine/platform/render_thread_queue.h"
#include "programs/module_hooks.h"

namespace {

using engine::platform::GameSession;
using engine::platform::NativeMethod;

// The engine's renderer class of the host, and the host's class that declares the game's
// own natives (those of the game's hooks, under their names).
constexpr const char* kRendererClass = "com/quenlo/orvane/engine/OrvaneRenderer";
constexpr const char* kGameNativesClass = "com/quenlo/orvane/AndroidJNI";

// The game the module carries, without a surface of its own (the host draws); it looks at
// each frame to tell the host whether it changed. It lives as long as the process: a loaded
// module is never unloaded, and the host ends the game's run through nativeOnDestroy rather
// than through the process's exit.
engine::platform::SessionOptions sessionOptions() {
  engine::platform::SessionOptions options;
  options.track_changes = true;
  return options;
}

GameSession& session() {
  static GameSession* s = new GameSession(programs::moduleHooks(), nullptr, sessionOptions());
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
// standard output (the log of this platform); the silent audio engine knows how long the
// voice's files play, from the game's folder; the session runs HTTP completions between
// frames. Once, whichever thread comes first.
void setUpPlatformOnce() {
  static std::once_flag once;
  std::call_once(once, [] {
    engine::setPlatformLogEnabled(false);
    engine::setTraceSink([](const std::string& channel, const std::string& text) {
      std::printf("%s: %s\n", channel.c_str(), text.c_str());
      std::fflush(stdout);
    });
    engine::AudioEngine::install(
        std::make_unique<engine::RecordingAudio>([](const std::string& file) {
          return engine::FileSystem::instance().fullPathForFilename(file);
        }));
    session();
  });
}

void touch(engine::TouchPhase phase, jint id, jfloat x, jfloat y) {
  renderThread().post([=] { session().touch(phase, id, engine::Vec2(x, y)); });
}

// --- The renderer's natives ---

// Where the package's files are and the writable folder; before the first nativeInit.
void JNICALL setPaths(JNIEnv* e, jclass, jstring assets, jstring data) {
  setUpPlatformOnce();
  renderThread().post([assets = utf8(e, assets), data = utf8(e, data)] {
    engine::platform::setGameFolders(assets, data, session().hooks().saved_files);
  });
}

// The thread that calls this and render() is the one the game runs on; what other threads
// sent before runs first.
void JNICALL init(JNIEnv*, jclass, jint w, jint h) {
  setUpPlatformOnce();
  renderThread().runWaiting();
  session().surfaceCreated(w, h);
}

void JNICALL render(JNIEnv*, jclass) {
  renderThread().runWaiting();
  session().step();
}

// Whether the frame of the last nativeRender differs from the one before it (true before the
// first): a host that renders on demand may leave the screen as it is when it does not. A host
// that never asks is not affected. Asked on the thread that renders.
jboolean JNICALL frameChanged(JNIEnv*, jclass) {
  return session().frameChanged() ? JNI_TRUE : JNI_FALSE;
}

void JNICALL touchesBegin(JNIEnv*, jclass, jint id, jfloat x, jfloat y) {
  touch(engine::TouchPhase::Began, id, x, y);
}
void JNICALL touchesMove(JNIEnv*, jclass, jint id, jfloat x, jfloat y) {
  touch(engine::TouchPhase::Moved, id, x, y);
}
void JNICALL touchesEnd(JNIEnv*, jclass, jint id, jfloat x, jfloat y) {
  touch(engine::TouchPhase::Ended, id, x, y);
}
void JNICALL touchesCancel(JNIEnv*, jclass, jint id, jfloat x, jfloat y) {
  touch(engine::TouchPhase::Cancelled, id, x, y);
}

void JNICALL keyBack(JNIEnv*, jclass) {
  renderThread().post([] { session().back(); });
}
void JNICALL onPause(JNIEnv*, jclass) {
  renderThread().post([] { session().pause(); });
}
void JNICALL onResume(JNIEnv*, jclass) {
  renderThread().post([] { session().resume(); });
}

// The host is going away: the scene, its actions and timers and the HTTP worker are ended on
// the rendering thread rather than left to the process's exit. A later nativeInit starts the
// game again, as on first launch.
void JNICALL onDestroy(JNIEnv*, jclass) {
  renderThread().post([] { session().end(); });
}

// The visible scene's node tree as one JSON object ("{}" before the first scene): what a host
// shows in its debug view, and what the JVM tests read. It answers at once, so it reads the
// scene where it is called: on the thread that renders.
jstring JNICALL dump(JNIEnv* e, jclass) { return e->NewStringUTF(session().sceneJson().c_str()); }

// The renderer's natives, by their names on the renderer class.
const std::vector<engine::jni::NativeMethod> kRendererNatives = {
    {"nativeSetPaths", "(Ljava/lang/String;Ljava/lang/String;)V",
     reinterpret_cast<void*>(setPaths)},
    {"nativeInit", "(II)V", reinterpret_cast<void*>(init)},
    {"nativeRender", "()V", reinterpret_cast<void*>(render)},
    {"nativeFrameChanged", "()Z", reinterpret_cast<void*>(frameChanged)},
    {"nativeTouchesBegin", "(IFF)V", reinterpret_cast<void*>(touchesBegin)},
    {"nativeTouchesMove", "(IFF)V", reinterpret_cast<void*>(touchesMove)},
    {"nativeTouchesEnd", "(IFF)V", reinterpret_cast<void*>(touchesEnd)},
    {"nativeTouchesCancel", "(IFF)V", reinterpret_cast<void*>(touchesCancel)},
    {"nativeKeyBack", "()V", reinterpret_cast<void*>(keyBack)},
    {"nativeOnPause", "()V", reinterpret_cast<void*>(onPause)},
    {"nativeOnResume", "()V", reinterpret_cast<void*>(onResume)},
    {"nativeOnDestroy", "()V", reinterpret_cast<void*>(onDestroy)},
    {"nativeDump", "()Ljava/lang/String;", reinterpret_cast<void*>(dump)},
};

// --- The game's own natives ---

// A JNI function does not learn which method it was bound as, so each of the game's natives
// gets a function of its own: slot I calls the native bound as the I-th.
constexpr size_t kGameNativeSlots = 8;

// The names of the game's natives by slot; written once, at load, before any native runs.
std::vector<std::string>& boundNames() {
  static auto* names = new std::vector<std::string>();
  return *names;
}

void callGameNative(size_t slot, std::string arg) {
  renderThread().post([slot, arg = std::move(arg)] { session().native(boundNames()[slot], arg); });
}

template <size_t I>
void JNICALL withText(JNIEnv* e, jclass, jstring text) {
  callGameNative(I, utf8(e, text));
}
template <size_t I>
void JNICALL withoutArgument(JNIEnv*, jclass) {
  callGameNative(I, {});
}

// Per slot: the function for a native with a text, and for one without.
template <size_t... I>
std::array<std::pair<void*, void*>, sizeof...(I)> slotFunctions(std::index_sequence<I...>) {
  return {std::pair<void*, void*>{reinterpret_cast<void*>(withText<I>),
                                  reinterpret_cast<void*>(withoutArgument<I>)}...};
}

// The game's natives as the host class declares them (a text argument or none), each bound to
// a slot of its own.
std::vector<engine::jni::NativeMethod> gameNatives(const std::vector<NativeMethod>& natives) {
  static const auto slots = slotFunctions(std::make_index_sequence<kGameNativeSlots>());
  std::vector<std::string>& names = boundNames();
  names.clear();
  for (const NativeMethod& n : natives) {
    if (names.size() == slots.size()) {
      engine::log("JNI: the game has %zu natives; the module binds the first %zu", natives.size(),
                  slots.size());
      break;
    }
    names.push_back(n.name);
  }
  std::vector<engine::jni::NativeMethod> out;
  for (size_t i = 0; i < names.size(); ++i) {
    const bool text = natives[i].takes_text;
    out.push_back({names[i].c_str(), text ? "(Ljava/lang/String;)V" : "()V",
                   text ? slots[i].first : slots[i].second});
  }
  return out;
}

}  // namespace

extern "C" JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void*) {
  engine::jni::setJavaVM(vm);
  engine::host::setBackend(std::make_unique<engine::jni::JniHostBackend>());
  if (JNIEnv* e = engine::jni::env()) {
    engine::jni::registerNatives(e, kRendererClass, kRendererNatives);
    engine::jni::registerNatives(e, kGameNativesClass,
                                 gameNatives(programs::moduleHooks().natives));
  }
  return JNI_VERSION_1_4;
}
