/*
 * Brings a game up in one process, passes its trace through write() and takes it down again.
 * Services come first, with write() as their trace sink, then the optional surface and the
 * recording audio, then the session that takes the surface over. The destructor closes the game
 * before it removes a data folder chosen here.
 */
#include "engine/platform/harness/harness.h"

#include <cstdlib>
#include <filesystem>

#include "engine/assets/file_system.h"
#include "engine/audio/audio_engine.h"
#include "engine/audio/recording/recording_audio.h"
#include "engine/core/log.h"
#include "engine/platform/headless/egl_context.h"

namespace engine::platform {
namespace {

std::string makeTempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "orvane-XXXXXX").string();
  if (!mkdtemp(pattern.data())) return "orvane-data";
  return pattern;
}

}  // namespace

Harness::Harness(GameHooks hooks, HarnessOptions options)
    : echo_(std::move(options.echo)), keep_lines_(options.keep_lines) {
  // temp_data_ is set only on this path, so the destructor leaves a folder named by the caller
  // alone.
  if (options.data.empty()) options.data = temp_data_ = makeTempDir();
  setUpServices(
      [this](const std::string& channel, const std::string& text) { write(channel + ": " + text); },
      options.assets, options.data, hooks);

  std::unique_ptr<Surface> surface;
  if (options.gl) {
    surface = EglContext::create(static_cast<int>(options.frame.width),
                                 static_cast<int>(options.frame.height));
    if (!surface) log("no drawing context: running without drawing");
  }
  // It reads the voice files' lengths where the game's files are.
  AudioEngine::install(std::make_unique<RecordingAudio>(
      [](const std::string& f) { return FileSystem::instance().fullPathForFilename(f); }));

  SessionOptions session;
  session.message_box = options.message_box_overlay;
  session.draw_every_frame = options.draw_every_frame;
  // A new context stands for a lost surface.
  if (options.gl)
    session.remake_surface = [](int w, int h) -> std::unique_ptr<Surface> {
      return EglContext::create(w, h);
    };
  attach(std::make_unique<GameSession>(std::move(hooks), std::move(surface), std::move(session)),
         options.frame);
}

Harness::~Harness() {
  close();
  if (!temp_data_.empty()) {
    // With an error_code, a failed removal does not throw out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(temp_data_, ec);
  }
}

void Harness::write(std::string line) {
  if (echo_) echo_(line);
  if (keep_lines_ == 0) return;
  // Lines come one at a time, so equality is enough: with keep_lines_ at 3 and a, b, c held, d
  // pushes a out. The return for 0 keeps pop_front off an empty deque.
  if (lines_.size() == keep_lines_) lines_.pop_front();
  lines_.push_back(std::move(line));
}

}  // namespace engine::platform
