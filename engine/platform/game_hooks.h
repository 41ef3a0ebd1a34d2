#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/net/http_delivery.h"

namespace engine::host {
class Registry;
}  // namespace engine::host

namespace engine::platform {

// A native method that the host calls, under the name the host declares it with.
struct NativeMethod {
  std::string name;
  // Whether the host passes one text with the call (the runner's `host NAME TEXT`).
  bool takes_text = false;
  // What the call means, for the program's help.
  std::string help;
  std::function<void(const std::string& arg)> call;
};

// A key of the window that the game gives a meaning to (the runner's `key K` presses it too).
struct GameKey {
  char key;  // a lower-case letter
  // What the key does, for the program's help.
  std::string help;
  std::function<void()> press;
};

// What a game hands the platform: its renderer-initialisation entry, the native methods the
// host may call, the keys of a window, the host methods a desktop or headless host offers,
// and what a platform shows of the game (names, title, font). Every platform (the window, the
// harness, the JNI module) starts the game through these and nothing else, so the engine never
// names game code; what a game leaves unset keeps the engine's plain defaults.
struct GameHooks {
  // Each time a drawing surface is created (pixels); the first call starts the game.
  std::function<void(int width, int height)> surface_created;
  // In the order the program's help lists them; the JNI module registers them in it too.
  std::vector<NativeMethod> natives;
  // In the order the program's help lists them.
  std::vector<GameKey> keys;
  std::function<void(host::Registry&)> host_methods;
  // The built-in playthrough of `--demo`, as a runner script.
  std::string demo_script;
  // Whether the game's HTTP requests leave the process while the session runs. The program
  // that carries the game on a platform decides it; the game itself never knows.
  HttpDelivery http;
  // The files the game saves in the writable folder (names in it), besides the settings: a
  // launch removes what interrupted saves of them left there.
  std::vector<std::string> saved_files;
  // The program's name, as its usage line and its messages give it.
  std::string program = "game";
  // The game's name: the window's title and the help's first line.
  std::string title = "Game";
  // The font (a name as Label takes it) of the platform's own text, such as the message box,
  // and the one a label whose font is missing falls back to; empty: the system's.
  std::string font;
};

// The native method `name` of `hooks`; null when the game has none.
const NativeMethod* findNative(const GameHooks& hooks, const std::string& name);
// The game's key `key`; null when the game gives it no meaning.
const GameKey* findKey(const GameHooks& hooks, char key);

// The host methods the game registers, as a desktop or headless host offers them: each call
// traced as `host: <method>`.
std::unique_ptr<host::Registry> hostRegistry(const GameHooks& hooks);
// Installs that registry as the host-call back end.
void installHostMethods(const GameHooks& hooks);

}  // namespace engine::platform
