// The page's entry point: the game on the web platform, on the page's canvas, its files where
// the page put them (page.js). `?demo` plays the built-in playthrough in the page, with its
// own writable folder that the page does not keep, as a headless demo has one of its own.
#include <emscripten.h>

#include <string>

#include "engine/platform/web/web_game.h"
#include "programs/web_hooks.h"

namespace {

EM_JS(int, orvane_page_wants_demo, (), {
  return new URLSearchParams(location.search).has('demo') ? 1 : 0;
});

}  // namespace

int main() {
  const bool demo = orvane_page_wants_demo() != 0;
  engine::platform::WebOptions options;
  if (demo) options.data = "/demo";
  engine::platform::GameHooks hooks = programs::webHooks();
  const std::string script = hooks.demo_script;
  // Lives as long as the page: the browser calls it back at every animation frame.
  auto* game = new engine::platform::WebGame(std::move(hooks), options);
  game->run();
  if (demo) game->play(script, "demo");
  return 0;
}
