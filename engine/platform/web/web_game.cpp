/*
 * Joins a game session to a browser page. Construction wires up services, host calls, sound, a
 * WebGL surface and the session; run() then starts the game and hands control to the browser,
 * which calls animationFrame at each refresh. There the schedule says how many game frames are
 * owed, a playing script acts before each of them, and one drawing closes the batch. Page events
 * enter through the exported C functions at the end, which find the game by g_game.
 */
#include "engine/platform/web/web_game.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>

#include "engine/assets/file_system.h"
#include "engine/audio/audio_engine.h"
#include "engine/audio/recording/recording_audio.h"
#include "engine/audio/web/browser_audio.h"
#include "engine/audio/web/web_audio.h"
#include "engine/core/log.h"
#include "engine/platform/game_session.h"
#include "engine/platform/runner/script.h"
#include "engine/platform/web/web_host.h"
#include "engine/platform/web/web_surface.h"
#include "engine/runtime/director.h"
#include "engine/runtime/host_calls.h"

// The page's side (library_orvane.js).
extern "C" {
// `line` points into a temporary string that dies when the call returns, so the page must take its
// text during the call.
void orvane_trace_line(const char* line);
void orvane_listen(const char* selector);
void orvane_script_ended(const char* error);
}

namespace engine::platform {
namespace {

WebGame* g_game = nullptr;

// Returning true keeps Emscripten's loop going; `game` is the bare pointer run() passed, so the
// object must be alive at every call.
EM_BOOL onAnimationFrame(double now_ms, void* game) {
  static_cast<WebGame*>(game)->animationFrame(now_ms);
  return EM_TRUE;
}

}  // namespace

WebGame* WebGame::current() { return g_game; }

WebGame::WebGame(GameHooks hooks, WebOptions options) : options_(std::move(options)) {
  g_game = this;
  // `hooks` is read here and for the host registry before the session takes it by move at the end;
  // a use after that could find it emptied.
  setUpServices([](const std::string& channel,
                   const std::string& text) { orvane_trace_line((channel + ": " + text).c_str()); },
                options_.assets, options_.data, hooks);
  host::setBackend(std::make_unique<WebHost>(hostRegistry(hooks)));
  // Sound through the page's Web Audio, silent where the browser has none; both read the
  // sound files where the game's files are.
  const auto resolve = [](const std::string& f) {
    return FileSystem::instance().fullPathForFilename(f);
  };
  if (std::unique_ptr<SoundGraph> graph = makeBrowserSoundGraph())
    AudioEngine::install(std::make_unique<WebAudio>(std::move(graph), resolve));
  else
    AudioEngine::install(std::make_unique<RecordingAudio>(resolve));

  std::unique_ptr<Surface> surface = WebSurface::create(options_.canvas, options_.keep_pixels);
  const Size frame =
      surface ? Size(static_cast<float>(surface->width()), static_cast<float>(surface->height()))
              : Size(768, 1024);
  if (!surface) log("no drawing context: running without drawing");
  SessionOptions session;
  session.message_box = true;
  // Drawn once per animation frame, however many game frames it makes.
  session.draw_every_frame = false;
  // The size passed in goes unused, since a WebSurface asks the canvas for its own.
  session.remake_surface = [selector = options_.canvas, keep = options_.keep_pixels](
                               int, int) -> std::unique_ptr<Surface> {
    return WebSurface::create(selector, keep);
  };
  attach(std::make_unique<GameSession>(std::move(hooks), std::move(surface), std::move(session)),
         frame);
}

WebGame::~WebGame() {
  close();
  // A game made later may already have taken the pointer, and must keep it.
  if (g_game == this) g_game = nullptr;
}

void WebGame::run() {
  start();
  orvane_listen(options_.canvas.c_str());
  emscripten_request_animation_frame_loop(onAnimationFrame, this);
}

void WebGame::play(const std::string& script, const std::string& name) {
  // The old player reads script_text_ by reference, so it has to go before the text is replaced.
  script_.reset();
  script_text_.str(script);
  script_text_.clear();
  script_ = std::make_unique<ScriptPlayer>(script_text_, name);
}

void WebGame::setSpeed(int speed) { speed_ = std::clamp(speed, 1, kMaxSpeed); }

void WebGame::animationFrame(double now_ms) {
  if (hidden_) return;
  // At 30 Hz two frames are owed, so at speed 5 ten are made. The count is fixed before the loop:
  // a script that ends midway slows the pace only from the next animation frame on.
  const int due = schedule_.framesAt(now_ms) * speed_;
  for (int i = 0; i < due; ++i) {
    if (script_ && !script_->beforeFrame(*this)) endScript();
    frames(1);
  }
  // With nothing due the last picture stays; while the context is lost the game still advances,
  // undrawn.
  if (due > 0 && drawing() && !context_lost_) Director::instance().drawNow();
}

void WebGame::endScript() {
  // A copy, as error() returns a reference into the player destroyed next; it is empty when the
  // script stopped without failing.
  const std::string error = script_->error();
  script_.reset();
  // The quicker pace was the script's; the game goes on at the clock's.
  speed_ = 1;
  orvane_script_ended(error.c_str());
}

void WebGame::pointer(TouchPhase phase, int id, float x, float y) {
  session().touch(phase, id, Vec2(x, y));
}

void WebGame::visibility(bool hidden) {
  // A repeated report changes nothing, so pause and resume alternate.
  if (hidden == hidden_) return;
  hidden_ = hidden;
  if (hidden) {
    pause();
  } else {
    // The time the page was away is not the game's.
    schedule_.restart();
    resume();
  }
}

void WebGame::resized(int width, int height) {
  WindowEvent e{WindowEvent::Type::Resized};
  e.width = width;
  e.height = height;
  session().handle(e);
}

void WebGame::contextLost() {
  if (context_lost_) return;
  context_lost_ = true;
  log("surface: the WebGL context is lost; drawing waits for the browser to restore it");
}

void WebGame::contextRestored() {
  context_lost_ = false;
  int width = 0, height = 0;
  emscripten_get_canvas_element_size(options_.canvas.c_str(), &width, &height);
  surface(width, height);
}

}  // namespace engine::platform

// What the page calls (library_orvane.js); each does nothing before the game is made.
extern "C" {

EMSCRIPTEN_KEEPALIVE void orvane_pointer(int phase, int id, float x, float y) {
  using engine::TouchPhase;
  // Indexed by the page's phase number, 0 to 3 in this order; any other number is dropped.
  static constexpr TouchPhase kPhases[] = {TouchPhase::Began, TouchPhase::Moved, TouchPhase::Ended,
                                           TouchPhase::Cancelled};
  if (auto* g = engine::platform::WebGame::current(); g && phase >= 0 && phase < 4)
    g->pointer(kPhases[phase], id, x, y);
}

EMSCRIPTEN_KEEPALIVE void orvane_back() {
  if (auto* g = engine::platform::WebGame::current()) g->back();
}

EMSCRIPTEN_KEEPALIVE void orvane_visibility(int hidden) {
  if (auto* g = engine::platform::WebGame::current()) g->visibility(hidden != 0);
}

EMSCRIPTEN_KEEPALIVE void orvane_resized(int width, int height) {
  if (auto* g = engine::platform::WebGame::current(); g && width > 0 && height > 0)
    g->resized(width, height);
}

EMSCRIPTEN_KEEPALIVE void orvane_context_lost() {
  if (auto* g = engine::platform::WebGame::current()) g->contextLost();
}

EMSCRIPTEN_KEEPALIVE void orvane_context_restored() {
  if (auto* g = engine::platform::WebGame::current()) g->contextRestored();
}

// A native method of the host's (with its text, if it takes one); false
// when the game has none.
EMSCRIPTEN_KEEPALIVE int orvane_native(const char* name, const char* text) {
  // Null strings from the page become empty ones, as a std::string cannot be built from null.
  auto* g = engine::platform::WebGame::current();
  return g && g->native(name ? name : "", text ? text : "") ? 1 : 0;
}

}  // extern "C"
