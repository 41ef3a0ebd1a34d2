/*
 * Turns commands into calls on one game session. Every command that takes time comes down to
 * frames(), which waits until the frame is due, takes in the platform's input and then steps the
 * session; touches go straight in between frames. A derived driver calls setUpServices(), then
 * attach(), and only then gives commands, since they need the session. close() takes all of this
 * down again, the session first.
 */
#include "engine/platform/game_driver.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/assets/file_system.h"
#include "engine/audio/audio_engine.h"
#include "engine/core/log.h"
#include "engine/platform/game_folders.h"
#include "engine/runtime/host_calls.h"
#include "engine/runtime/view.h"

namespace engine::platform {

GameDriver::~GameDriver() { close(); }

void GameDriver::setUpServices(TraceSink trace, const std::string& assets, const std::string& data,
                               const GameHooks& hooks) {
  setPlatformLogEnabled(false);
  setTraceSink(std::move(trace));
  setGameFolders(assets.empty() ? buildAssetFolder() : assets, data, hooks.saved_files);
  installHostMethods(hooks);
}

void GameDriver::attach(std::unique_ptr<GameSession> session, Size frame) {
  session_ = std::move(session);
  frame_ = frame;
}

void GameDriver::close() {
  // A derived destructor closes first and the base destructor closes again; the second call finds
  // no session and returns here.
  if (!session_) return;
  session_.reset();
  AudioEngine::install(nullptr);
  host::setBackend(nullptr);
  FileSystem::destroyInstance();
  setTraceSink(nullptr);
  setPlatformLogEnabled(true);
}

void GameDriver::start() {
  session_->surfaceCreated(static_cast<int>(frame_.width), static_cast<int>(frame_.height));
}

void GameDriver::frames(int n) {
  for (int i = 0; i < n && !ended_; ++i) {
    awaitFrame();
    if (!pumpInput()) {
      // Stays set, so later frames() and wait() calls step nothing. The frame whose input ended
      // the session is not stepped either.
      ended_ = true;
      return;
    }
    session_->step();
  }
}

// 0.5 s gives 30 frames and 0.01 s gives 1 (0.6 rounded), but 0.008 s gives 0 (0.48 rounded), so
// such a wait passes no frame.
int framesFor(double seconds) { return static_cast<int>(std::lround(seconds * 60)); }

// `n` must not be 0, as it divides. From x = 100 to x = 200 with n = 10, move 1 goes to 110 and
// move 10 to 200.
Vec2 dragStop(Vec2 from, Vec2 to, int i, int n) {
  const float k = static_cast<float>(i) / static_cast<float>(n);
  return Vec2(from.x + (to.x - from.x) * k, from.y + (to.y - from.y) * k);
}

void GameDriver::wait(double seconds) { frames(framesFor(seconds)); }

// Script points are design units; the platform would deliver view pixels of the frame.
void GameDriver::touchAt(TouchPhase phase, float x, float y, int id) {
  session_->touch(phase, id, View::instance().convertToUI(Vec2(x, y)));
}

void GameDriver::down(float x, float y, int id) { touchAt(TouchPhase::Began, x, y, id); }
void GameDriver::move(float x, float y, int id) { touchAt(TouchPhase::Moved, x, y, id); }
void GameDriver::up(float x, float y, int id) { touchAt(TouchPhase::Ended, x, y, id); }
void GameDriver::cancel(float x, float y, int id) { touchAt(TouchPhase::Cancelled, x, y, id); }

// Both touches go in with no frame stepped between them.
void GameDriver::tap(float x, float y) {
  down(x, y);
  up(x, y);
}

void GameDriver::drag(float x1, float y1, float x2, float y2, int n) {
  down(x1, y1);
  // A count of 0 or less becomes one move straight to the end point, which also keeps dragStop()
  // from dividing by 0.
  n = std::max(1, n);
  for (int i = 1; i <= n; ++i) {
    const Vec2 at = dragStop(Vec2(x1, y1), Vec2(x2, y2), i, n);
    move(at.x, at.y);
    frames(1);
  }
  up(x2, y2);
}

void GameDriver::back() { session_->back(); }
bool GameDriver::key(char key) { return session_->key(key); }
void GameDriver::pause() { session_->pause(); }
void GameDriver::resume() { session_->resume(); }
void GameDriver::surface(int width, int height) { session_->surfaceLost(width, height); }

bool GameDriver::native(const std::string& name, const std::string& arg) {
  return session_->native(name, arg);
}

Image GameDriver::capture() { return session_->capture(); }

bool GameDriver::shot(const std::string& file) {
  if (!session_->drawing()) {
    log("shot %s: no drawing context", file.c_str());
    return false;
  }
  // The picture is read back before present() swaps the surface, since after a swap the buffer
  // need not hold this frame any more.
  const Image image = capture();
  session_->present();
  return image.savePng(shotPath(file), false);
}

std::string GameDriver::shotPath(const std::string& file) const {
  if (!file.empty() && file[0] == '/') return file;
  // Plain concatenation, so the writable path has to end with a separator. The join below adds one
  // itself: folder "out" and file "a.png" give "out/a.png".
  if (shot_folder_.empty()) return FileSystem::instance().writablePath() + file;
  return (std::filesystem::path(shot_folder_) / file).string();
}

std::string GameDriver::dump() {
  const std::string text = session_->sceneJson();
  trace("dump", text);
  return text;
}

bool GameDriver::drawing() const { return session_->drawing(); }

}  // namespace engine::platform
