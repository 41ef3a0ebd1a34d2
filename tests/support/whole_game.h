#pragma once

#include <sstream>
#include <string>

#include "app/app_hooks.h"
#include "app/demo_script.h"
#include "engine/assets/texture_cache.h"
#include "engine/platform/harness/harness.h"
#include "engine/platform/runner/script.h"
#include "engine/runtime/director.h"
#include "engine/scene/scene.h"

// How one whole game ended.
struct GameEnd {
  std::string error;  // the script's complaint; "" when it played through
  std::string scene;  // the class of the scene that runs at the end
  std::string dump;   // that scene's dump
  size_t textures = 0;
};

// One whole game as the built-in playthrough plays it (the demo script, from the splash to
// its end), in a harness of its own that is gone when this returns: what a host does when its
// activity is made afresh in the same process. Without `pictures` the demo's `shot` lines are
// left out (drawing and saving them is most of a drawn game's time; the game draws its own
// pictures in step 4 all the same). With `withheld_hits` the analytics hits fail at once,
// between frames, as a desktop run's do, instead of on the HTTP worker whenever the network
// stack answers: a game then allocates and frees at the same moments every time.
inline GameEnd playWholeGame(const engine::platform::HarnessOptions& options, bool pictures = true,
                             bool withheld_hits = false) {
  engine::platform::GameHooks hooks = app::hooks();
  if (withheld_hits) hooks.http.send = false;
  engine::platform::Harness h(std::move(hooks), options);
  h.start();
  GameEnd end;
  std::string text;
  std::istringstream all(app::demoScript());
  for (std::string line; std::getline(all, line);)
    if (pictures || line.rfind("shot ", 0) != 0) text += line + "\n";
  std::istringstream demo(text);
  engine::platform::runScript(demo, "demo", h, &end.error);
  const engine::Scene* s = engine::Director::instance().getRunningScene();
  const engine::Node* layer = s ? s->mainLayer() : nullptr;
  end.scene = layer ? layer->typeName() : "";
  end.dump = h.dump();
  end.textures = engine::TextureCache::instance().count();
  return end;
}
