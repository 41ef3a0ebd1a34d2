#include "engine/platform/game_session.h"

#include <nlohmann/json.hpp>

#include "engine/assets/font.h"
#include "engine/assets/texture_cache.h"
#include "engine/audio/audio_engine.h"
#include "engine/core/autorelease_pool.h"
#include "engine/core/log.h"
#include "engine/net/http_client.h"
#include "engine/platform/desktop/message_box_overlay.h"
#include "engine/render/change_recorder.h"
#include "engine/render/gl_renderer.h"
#include "engine/runtime/application.h"
#include "engine/runtime/director.h"
#include "engine/runtime/view.h"
#include "engine/scene/scene.h"

namespace engine::platform {

GameSession::GameSession(GameHooks hooks, std::unique_ptr<Surface> surface, SessionOptions options)
    : hooks_(std::move(hooks)), options_(std::move(options)), surface_(std::move(surface)) {
  HttpClient::setDelivery(hooks_.http);
  Font::setDefaultName(hooks_.font);
  Director& d = Director::instance();
  d.setFramePump([] {
    HttpClient::instance()->dispatchCompletions();
    // The audio keeps the frame's time: a line's end and the music's duck move with it.
    AudioEngine::instance().update(static_cast<float>(Director::instance().getAnimationInterval()));
  });
  // A session that can remake its surface draws even when the first one failed: the next
  // good surface then brings drawing in.
  if (surface_ || options_.remake_surface) {
    renderer_ = std::make_unique<GlRenderer>();
    if (surface_) useSurface();
    if (options_.message_box) overlay_ = std::make_unique<MessageBoxOverlay>();
    d.setDrawer([this](Scene* scene) {
      if (!surface_) return;
      GlRenderer& r = *renderer_;
      // Only what changed since the frame the buffer holds is drawn.
      if (!whole_next_) r.setScreenAge(surface_->bufferAge());
      whole_next_ = false;
      r.beginFrame(surface_->width(), surface_->height(), Director::instance().getWinSize());
      r.clear(0, 0, 0, 1);
      if (scene) scene->visit(&r, AffineTransform::identity());
      if (overlay_) overlay_->draw(&r);
      r.endFrame();
      drawn_ = drawn_ || r.lastFrameDrawn();
    });
    d.setDrawingStateInvalidator([this] { renderer_->invalidateContext(); });
  } else if (options_.track_changes) {
    recorder_ = std::make_unique<ChangeRecorder>();
    // Render targets are drawn into it, so that what they show counts as a change.
    Renderer::setCurrent(recorder_.get());
    d.setDrawer([this](Scene* scene) {
      const Size design = Director::instance().getWinSize();
      recorder_->beginFrame(static_cast<int>(design.width), static_cast<int>(design.height),
                            design);
      recorder_->clear(0, 0, 0, 1);
      if (scene) scene->visit(recorder_.get(), AffineTransform::identity());
      recorder_->endFrame();
    });
  }
  d.setDrawEveryFrame((renderer_ && options_.draw_every_frame) || recorder_);
}

GameSession::~GameSession() {
  end();
  Director& d = Director::instance();
  d.setFramePump({});
  d.setDrawEveryFrame(false);
  HttpClient::setDelivery({});
  Font::setDefaultName("");
  TextureCache::instance().removeAllTextures();
  stopDrawing();
}

void GameSession::end() {
  touches_.clear();
  Director::instance().reset();
  // The game is over: a later surface starts a new one, as on first launch.
  Director::instance().setOpenGLView(nullptr);
  HttpClient::destroyInstance();
  // Draining last also releases what the steps above left in the pool.
  AutoreleasePool::instance().drain();
}

void GameSession::stopDrawing() {
  Director& d = Director::instance();
  d.setDrawer({});
  d.setDrawingStateInvalidator({});
  Renderer::setCurrent(nullptr);
  recorder_.reset();
  overlay_.reset();
  renderer_.reset();
  surface_.reset();
}

void GameSession::surfaceCreated(int width, int height) {
  if (hooks_.surface_created) hooks_.surface_created(width, height);
}

// Needed for each new surface, whose screen framebuffer may have another number than the last
// one's.
void GameSession::useSurface() {
  renderer_->setScreenFramebuffer(surface_->screenFramebuffer());
  Renderer::setCurrent(renderer_.get());
}

void GameSession::surfaceLost(int width, int height) {
  if (renderer_ && options_.remake_surface) {
    // The renderer forgets the old context's objects first (they die with it); the game
    // then rebuilds its drawing state on the new one. The renderer and the message box stay
    // while there is no surface, so a later good one draws the game again.
    renderer_->invalidateContext();
    // The old surface is destroyed before the new one is made, so the two never exist together.
    surface_.reset();
    surface_ = options_.remake_surface(width, height);
    if (surface_) {
      useSurface();
    } else {
      log("surface: no drawing context for now; drawing resumes with the next good surface");
      Renderer::setCurrent(nullptr);
    }
  }
  // The game is told in every case, including when no surface could be made or this session cannot
  // remake one.
  surfaceCreated(width, height);
}

void GameSession::step() {
  Director::instance().mainLoop();
  present();
}

void GameSession::touch(TouchPhase phase, int id, Vec2 view) {
  RefPtr<Touch> t = touches_.track(phase, id, view);
  // The box gets the tracked touch's own id and location, not the raw view values. A touch it
  // takes goes no further.
  if (overlay_ && overlay_->handleTouch(phase, t->getId(), t->getLocation())) return;
  Director::instance().dispatchTouches(phase, {t.get()});
}

bool GameSession::handle(const WindowEvent& e) {
  using T = WindowEvent::Type;
  switch (e.type) {
    case T::TouchBegan:
    case T::TouchMoved:
    case T::TouchEnded:
    case T::TouchCancelled: {
      // The touch types are in the order of the phases; window touches are view pixels.
      static constexpr TouchPhase kPhases[] = {TouchPhase::Began, TouchPhase::Moved,
                                               TouchPhase::Ended, TouchPhase::Cancelled};
      touch(kPhases[static_cast<int>(e.type) - static_cast<int>(T::TouchBegan)], e.id,
            Vec2(e.x, e.y));
      return true;
    }
    case T::Back:
      back();
      return true;
    case T::Key:
      key(e.key);
      return true;
    case T::Background:
      pause();
      return true;
    case T::Foreground:
      resume();
      return true;
    case T::Resized:
      View::instance().setFrameSize(static_cast<float>(e.width), static_cast<float>(e.height));
      return true;
    case T::Exposed:
      redrawWhole();
      return true;
    case T::Quit:
      return false;
  }
  return true;
}

void GameSession::back() { Director::instance().dispatchBackKey(); }

bool GameSession::key(char key) {
  const GameKey* k = findKey(hooks_, key);
  if (!k) return false;
  if (k->press) k->press();
  return true;
}

void GameSession::pause() {
  if (Application* app = Application::instance()) app->applicationDidEnterBackground();
}

void GameSession::resume() {
  if (Application* app = Application::instance()) app->applicationWillEnterForeground();
}

bool GameSession::native(const std::string& name, const std::string& arg) {
  const NativeMethod* n = findNative(hooks_, name);
  if (!n) {
    log("no native method %s", name.c_str());
    return false;
  }
  if (n->call) n->call(arg);
  return true;
}

Image GameSession::capture() {
  if (!surface_) return {};
  // The read-back needs every pixel of the frame in the buffer.
  if (surface_->bufferAge() == 0) whole_next_ = true;
  Director::instance().drawNow();
  return surface_->readScreen();
}

void GameSession::present() {
  if (!surface_ || !drawn_) return;
  drawn_ = false;
  surface_->swap();
}

bool GameSession::frameChanged() const {
  if (renderer_) return renderer_->lastFrameChanged();
  return !recorder_ || recorder_->lastFrameChanged();
}

void GameSession::setPartialRedraws(bool on) {
  if (renderer_) renderer_->setPartialRedraws(on);
}

std::string GameSession::sceneJson() const {
  nlohmann::json tree = nlohmann::json::object();
  // With no visible scene the result is an empty object, {}.
  if (Scene* s = Director::instance().getVisibleScene()) s->dump(tree);
  return tree.dump();
}

}  // namespace engine::platform
