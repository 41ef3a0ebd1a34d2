/*
 * Builds a game session on an SDL window and paces its frames by the wall clock. The constructor
 * sets up the services first, then the window, the audio and last the session, which takes the
 * window over. A raw pointer kept beside it serves the two overrides that the base class's frame
 * loop calls before each step. If no window opens, the same session runs with recording audio, no
 * waiting and no events.
 */
#include "engine/platform/desktop/window_game.h"

#include <chrono>
#include <thread>

#include "engine/assets/file_system.h"
#include "engine/audio/audio_engine.h"
#include "engine/audio/recording/recording_audio.h"
#include "engine/audio/sdl/sdl_mixer_audio.h"
#include "engine/platform/desktop/sdl_window.h"

namespace engine::platform {

WindowGame::WindowGame(GameHooks hooks, WindowOptions options)
    : pacer_([] { return std::chrono::steady_clock::now(); }) {
  // Comes first so that the log lines below reach the trace and `resolve` finds its files under
  // the asset root.
  setUpServices(std::move(options.trace), options.assets, options.data, hooks);
  auto notice = [&options](const std::string& line) {
    if (options.notice) options.notice(line);
  };

  std::unique_ptr<SdlWindow> window = SdlWindow::create(
      hooks.title, static_cast<int>(options.frame.width), static_cast<int>(options.frame.height));
  const auto resolve = [](const std::string& f) {
    return FileSystem::instance().fullPathForFilename(f);
  };
  std::unique_ptr<AudioEngine> audio;
  Size frame = options.frame;
  if (window) {
    if (!window->reducedNote().empty()) notice(window->reducedNote());
    // The game's frame is the window's drawable, which differs from the asked one when the
    // window was reduced to fit the screen.
    frame = Size(static_cast<float>(window->width()), static_cast<float>(window->height()));
    std::string why;
    audio = SdlMixerAudio::create(resolve, &why);
    if (!audio) notice("sound is off: no audio device opens (" + why + ")");
  } else {
    log("no drawing context: running without drawing");
  }
  // The session's frame pump updates the audio engine every frame, so one is installed even when
  // no device opens.
  AudioEngine::install(audio ? std::move(audio) : std::make_unique<RecordingAudio>(resolve));

  // Taken before the move below empties `window`. The session owns the window, so this pointer is
  // good only until close().
  window_ = window.get();
  SessionOptions session;
  session.message_box = true;
  session.draw_every_frame = true;
  attach(std::make_unique<GameSession>(std::move(hooks), std::move(window), std::move(session)),
         frame);
}

WindowGame::~WindowGame() { close(); }

void WindowGame::awaitFrame() {
  // Without a window nothing is shown: there is no one to keep time for.
  if (window_) std::this_thread::sleep_for(pacer_.waitForNextFrame());
}

bool WindowGame::pumpInput() {
  if (!window_) return true;
  for (const WindowEvent& e : window_->pollEvents()) {
    // Taken before the session sees it, so the game never hears this key; events behind it in the
    // batch are dropped.
    if (close_on_back_ && e.type == WindowEvent::Type::Back) return false;
    if (!session().handle(e)) return false;
  }
  return true;
}

void WindowGame::play() {
  while (!ended()) frames(1);
}

}  // namespace engine::platform
