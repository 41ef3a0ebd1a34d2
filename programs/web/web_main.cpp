// The page's entry point: the game on the web platform, on the page's canvas, its files where
// the page put them (page.js). `?demo` plays the built-in playthrough in the page (`&speed=N`:
// N game frames for each of the clock's), its pictures in /demo, a folder the page does not
// keep; the burger's own picture goes into the kept writable folder as in any game.
// `?analytics=HOST` sends the analytics hits to HOST (host[:port]), which they are withheld
// from otherwise, as in a desktop run. `?whole` lets the browser clear the canvas once shown,
// so that a frame that changed is drawn whole (for comparisons: by default the canvas keeps
// its pixels and frames draw what changed).
#include <emscripten.h>

#include <cstdlib>
#include <string>

#include "engine/platform/web/web_game.h"
#include "programs/web_hooks.h"

namespace {

// The number of the page address's parameter `name`; 0 when it is absent, 1 when it has no
// number.
EM_JS(int, orvane_page_parameter, (const char* name), {
  var p = new URLSearchParams(location.search);
  var key = UTF8ToString(name);
  if (!p.has(key)) return 0;
  var n = parseInt(p.get(key), 10);
  return isFinite(n) ? n : 1;
});

// The text of the page address's parameter `name` into `out` (at most `size` bytes with its
// end); false when it is absent.
EM_JS(int, orvane_page_text, (const char* name, char* out, int size), {
  var p = new URLSearchParams(location.search);
  var key = UTF8ToString(name);
  if (!p.has(key)) return 0;
  stringToUTF8(p.get(key), out, size);
  return 1;
});

}  // namespace

int main() {
  const bool demo = orvane_page_parameter("demo") != 0;
  char host[256];
  const bool analytics = orvane_page_text("analytics", host, sizeof host) != 0;
  // Where the game's analytics look for their host, as the desktop's environment gives it.
  if (analytics) setenv("ORVANE_ANALYTICS_HOST", host, 1);
  engine::platform::GameHooks hooks = programs::webHooks(analytics ? host : nullptr);
  const std::string script = hooks.demo_script;
  // Lives as long as the page: the browser calls it back at every animation frame.
  engine::platform::WebOptions options;
  options.keep_pixels = orvane_page_parameter("whole") == 0;
  auto* game = new engine::platform::WebGame(std::move(hooks), options);
  game->run();
  if (demo) {
    game->setShotFolder("/demo");
    game->setSpeed(orvane_page_parameter("speed"));
    game->play(script, "demo");
  }
  return 0;
}
