#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/net/http_delivery.h"

namespace engine::host {
class Registry;
}  // namespace engine::host

namespace engine::platform {

// What a game hands the platform: its renderer-initialisation entry, the native methods the
// host may call, and the host methods a desktop or headless host offers. Every platform (the
// window, the harness, the JNI module) starts the game through these and nothing else, so
// the engine never names game code.
struct GameHooks {
  // Each time a drawing surface is created (pixels); the first call starts the game.
  std::function<void(int width, int height)> surface_created;
  std::map<std::string, std::function<void(const std::string& arg)>> natives;
  // The natives as a script calls them, for the runner's help, in the order to list them:
  // how the command goes on after `host` ("Zoom TEXT") and what it stands for.
  std::vector<std::pair<std::string, std::string>> native_help;
  std::function<void(host::Registry&)> host_methods;
  // The built-in playthrough of `--demo`, as a runner script.
  std::string demo_script;
  // Whether the game's HTTP requests leave the process while the session runs. The program
  // that carries the game on a platform decides it; the game itself never knows.
  HttpDelivery http;
  // The files the game saves in the writable folder (names in it), besides the settings: a
  // launch removes what interrupted saves of them left there.
  std::vector<std::string> saved_files;
};

// Installs the host-call back end of a desktop or headless host: a registry holding the
// methods the game registers (each call traced as `host: <method>`).
void installHostMethods(const GameHooks& hooks);

}  // namespace engine::platform
