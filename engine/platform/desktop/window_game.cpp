/*
 * Runs the game in a desktop window, or without drawing and with a recording audio back end when
 * no window opens. The constructor sets up the services, then the window, the audio and the
 * session; play then steps frames against a steady clock.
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

WindowGame::WindowGame(GameHooks hooks, WindowOptions options) {
  setUpServices(std::move(options.trace), options.assets, options.data, hooks);

  std::unique_ptr<SdlWindow> window = SdlWindow::create(
      "Orvane", static_cast<int>(options.frame.width), static_cast<int>(options.frame.height));
  std::unique_ptr<AudioEngine> audio;
  if (window) {
    audio = SdlMixerAudio::create(
        [](const std::string& f) { return FileSystem::instance().fullPathForFilename(f); });
  } else {
    log("no drawing context: running without drawing");
  }
  AudioEngine::install(audio ? std::move(audio) : std::make_unique<RecordingAudio>());

  // The plain pointer is taken before the session receives ownership of the window below.
  window_ = window.get();
  SessionOptions session;
  session.message_box = true;
  session.draw_every_frame = true;
  attach(std::make_unique<GameSession>(std::move(hooks), std::move(window), std::move(session)),
         options.frame);
}

WindowGame::~WindowGame() { close(); }

bool WindowGame::pumpInput() {
  if (!window_) return true;
  // A Quit ends the loop at once, and events queued behind it are dropped.
  for (const WindowEvent& e : window_->pollEvents())
    if (!session().handle(e)) return false;
  return true;
}

void WindowGame::play() {
  using clock = std::chrono::steady_clock;
  const auto frame = std::chrono::microseconds(16667);
  auto next = clock::now();
  while (!ended()) {
    frames(1);
    // Advancing the deadline by a fixed step keeps sleep errors from adding up.
    next += frame;
    std::this_thread::sleep_until(next);
    if (clock::now() - next > frame * 10) next = clock::now();  // do not race to catch up
  }
}

}  // namespace engine::platform
