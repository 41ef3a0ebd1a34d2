#include "engine/platform/harness/harness.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/assets/file_system.h"
#include "engine/assets/image.h"
#include "engine/assets/texture_cache.h"
#include "engine/audio/audio_engine.h"
#include "engine/audio/recording/recording_audio.h"
#include "engine/audio/sdl/sdl_mixer_audio.h"
#include "engine/core/autorelease_pool.h"
#include "engine/core/log.h"
#include "engine/net/http_client.h"
#include "engine/platform/desktop/message_box_overlay.h"
#include "engine/platform/desktop/sdl_window.h"
#include "engine/platform/game_folders.h"
#include "engine/platform/headless/egl_context.h"
#include "engine/render/gl_renderer.h"
#include "engine/runtime/application.h"
#include "engine/runtime/director.h"
#include "engine/runtime/host_calls.h"
#include "engine/runtime/view.h"
#include "engine/scene/scene.h"

#ifndef ORVANE_DEFAULT_ASSET_DIR
#define ORVANE_DEFAULT_ASSET_DIR "assets"
#endif

namespace engine::platform {
namespace {

Image readFramebuffer(unsigned fbo, int w, int h) {
  Image image(w, h);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, image.data());
  image.flipVertically();
  return image;
}

// A message box on screen (when the overlay is there) takes touches before the scene.
void dispatchTouch(MessageBoxOverlay* overlay, TouchPhase phase, Touch* t) {
  if (overlay && overlay->handleTouch(phase, t->getId(), t->getLocation())) return;
  Director::instance().dispatchTouches(phase, {t});
}

std::string makeTempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "orvane-XXXXXX").string();
  if (!mkdtemp(pattern.data())) return "orvane-data";
  return pattern;
}

}  // namespace

// The drawing side: an EGL context (headless) or an SDL window, and the renderer.
struct Harness::Gl {
  std::unique_ptr<EglContext> egl;
  std::unique_ptr<SdlWindow> window;
  std::unique_ptr<GlRenderer> renderer;
  // After the renderer, so its label textures go while the renderer still knows them.
  std::unique_ptr<MessageBoxOverlay> overlay;
  int width() const { return egl ? egl->width() : window->width(); }
  int height() const { return egl ? egl->height() : window->height(); }
  unsigned screen() const { return egl ? egl->screenFramebuffer() : 0; }
};

Harness::Harness(GameHooks hooks, HarnessOptions options)
    : hooks_(std::move(hooks)), options_(std::move(options)) {
  setPlatformLogEnabled(false);
  setTraceSink([this](const std::string& channel, const std::string& text) {
    lines_.push_back(channel + ": " + text);
    if (echo_) echo_(lines_.back());
  });
  if (options_.assets.empty()) options_.assets = ORVANE_DEFAULT_ASSET_DIR;
  if (options_.data.empty()) options_.data = temp_data_ = makeTempDir();
  setGameFolders(options_.assets, options_.data);

  auto registry = std::make_unique<host::Registry>();
  if (hooks_.host_methods) hooks_.host_methods(*registry);
  host::setBackend(std::move(registry));

  const int w = static_cast<int>(options_.frame.width), h = static_cast<int>(options_.frame.height);
  std::unique_ptr<AudioEngine> audio;
  if (options_.window || options_.gl) {
    auto gl = std::make_unique<Gl>();
    if (options_.window) {
      gl->window = SdlWindow::create("Orvane", w, h);
      if (gl->window)
        audio = SdlMixerAudio::create(
            [](const std::string& f) { return FileSystem::instance().fullPathForFilename(f); });
    } else {
      gl->egl = EglContext::create(w, h);
    }
    if (gl->egl || gl->window) {
      gl->renderer = std::make_unique<GlRenderer>();
      gl->renderer->setScreenFramebuffer(gl->screen());
      Renderer::setCurrent(gl->renderer.get());
      if (options_.window || options_.message_box_overlay)
        gl->overlay = std::make_unique<MessageBoxOverlay>();
      gl_ = std::move(gl);
    } else {
      log("no drawing context: running without drawing");
    }
  }
  AudioEngine::install(audio ? std::move(audio) : std::make_unique<RecordingAudio>());

  Director& d = Director::instance();
  d.setFramePump([] { HttpClient::getInstance()->dispatchCompletions(); });
  if (gl_) {
    d.setDrawer([this](Scene* scene) {
      GlRenderer& r = *gl_->renderer;
      r.beginFrame(gl_->width(), gl_->height(), Director::instance().getWinSize());
      r.clear(0, 0, 0, 1);
      if (scene) scene->visit(&r, AffineTransform::identity());
      if (gl_->overlay) gl_->overlay->draw(&r);
      r.endFrame();
    });
    d.setDrawingStateInvalidator([this] { gl_->renderer->invalidateContext(); });
  }
  d.setDrawEveryFrame(gl_ && (options_.draw_every_frame || options_.window));
}

Harness::~Harness() {
  Director& d = Director::instance();
  d.reset();
  d.setOpenGLView(nullptr);
  d.setDrawer({});
  d.setDrawingStateInvalidator({});
  d.setFramePump({});
  d.setDrawEveryFrame(false);
  HttpClient::destroyInstance();
  AutoreleasePool::instance().drain();
  TextureCache::instance().removeAllTextures();
  AudioEngine::install(nullptr);
  host::setBackend(nullptr);
  Renderer::setCurrent(nullptr);
  gl_.reset();
  FileSystem::destroyInstance();
  setTraceSink(nullptr);
  setPlatformLogEnabled(true);
  if (!temp_data_.empty()) {
    std::error_code ec;
    std::filesystem::remove_all(temp_data_, ec);
  }
}

bool Harness::drawing() const { return gl_ != nullptr; }

void Harness::start() {
  if (hooks_.surface_created)
    hooks_.surface_created(static_cast<int>(options_.frame.width),
                           static_cast<int>(options_.frame.height));
}

void Harness::frames(int n) {
  for (int i = 0; i < n; ++i) {
    if (gl_ && gl_->window && !pumpWindowEvents()) return;
    Director::instance().mainLoop();
    if (gl_ && gl_->window) gl_->window->swap();
  }
}

void Harness::wait(double seconds) { frames(static_cast<int>(std::lround(seconds * 60))); }

void Harness::touch(TouchPhase phase, Vec2 view, int id) {
  RefPtr<Touch> t = touches_.track(phase, id, view);
  dispatchTouch(gl_ ? gl_->overlay.get() : nullptr, phase, t.get());
}

// Script points are design units; the platform would deliver view pixels of the frame.
void Harness::touchAt(TouchPhase phase, float x, float y, int id) {
  touch(phase, View::shared().convertToUI(Vec2(x, y)), id);
}

void Harness::down(float x, float y, int id) { touchAt(TouchPhase::Began, x, y, id); }
void Harness::move(float x, float y, int id) { touchAt(TouchPhase::Moved, x, y, id); }
void Harness::up(float x, float y, int id) { touchAt(TouchPhase::Ended, x, y, id); }
void Harness::cancel(float x, float y, int id) { touchAt(TouchPhase::Cancelled, x, y, id); }

void Harness::tap(float x, float y) {
  down(x, y);
  up(x, y);
}

void Harness::drag(float x1, float y1, float x2, float y2, int n) {
  down(x1, y1);
  n = std::max(1, n);
  for (int i = 1; i <= n; ++i) {
    const float k = static_cast<float>(i) / static_cast<float>(n);
    move(x1 + (x2 - x1) * k, y1 + (y2 - y1) * k);
    frames(1);
  }
  up(x2, y2);
}

void Harness::back() { Director::instance().dispatchBackKey(); }

void Harness::pause() {
  if (Application* app = Application::getInstance()) app->applicationDidEnterBackground();
}

void Harness::resume() {
  if (Application* app = Application::getInstance()) app->applicationWillEnterForeground();
}

void Harness::surface(int width, int height) {
  if (gl_ && gl_->egl) {
    // A new context stands for the lost surface. The renderer forgets the old context's
    // objects first (they die with it); the game then rebuilds its drawing state.
    gl_->renderer->invalidateContext();
    gl_->egl.reset();
    gl_->egl = EglContext::create(width, height);
    if (!gl_->egl) {
      log("surface: no drawing context any more; running without drawing");
      Director::instance().setDrawer({});
      Director::instance().setDrawingStateInvalidator({});
      Renderer::setCurrent(nullptr);
      gl_.reset();
    } else {
      gl_->renderer->setScreenFramebuffer(gl_->screen());
    }
  }
  if (hooks_.surface_created) hooks_.surface_created(width, height);
}

bool Harness::native(const std::string& name, const std::string& arg) {
  auto it = hooks_.natives.find(name);
  if (it == hooks_.natives.end()) {
    log("no native method %s", name.c_str());
    return false;
  }
  it->second(arg);
  return true;
}

Image Harness::capture() {
  if (!gl_) return {};
  Director::instance().drawNow();
  return readFramebuffer(gl_->screen(), gl_->width(), gl_->height());
}

bool Harness::shot(const std::string& file) {
  if (!gl_) {
    log("shot %s: no drawing context", file.c_str());
    return false;
  }
  const std::string path =
      !file.empty() && file[0] == '/' ? file : FileSystem::instance().writablePath() + file;
  const Image image = capture();
  if (gl_->window) gl_->window->swap();
  return image.savePng(path, false);
}

std::string Harness::dump() {
  nlohmann::json j = nlohmann::json::object();
  if (Scene* s = Director::instance().getVisibleScene()) s->dump(j);
  const std::string text = j.dump();
  trace("dump", text);
  return text;
}

bool Harness::pumpWindowEvents() {
  if (!gl_ || !gl_->window) return true;
  static constexpr TouchPhase kPhases[] = {TouchPhase::Began, TouchPhase::Moved, TouchPhase::Ended,
                                           TouchPhase::Cancelled};
  for (const WindowEvent& e : gl_->window->pollEvents()) {
    switch (e.type) {
      case WindowEvent::Type::TouchBegan:
      case WindowEvent::Type::TouchMoved:
      case WindowEvent::Type::TouchEnded:
      case WindowEvent::Type::TouchCancelled:
        // Window touches arrive in view pixels already.
        touch(kPhases[static_cast<int>(e.type) - static_cast<int>(WindowEvent::Type::TouchBegan)],
              Vec2(e.x, e.y), e.id);
        break;
      case WindowEvent::Type::Back:
        back();
        break;
      case WindowEvent::Type::Background:
        pause();
        break;
      case WindowEvent::Type::Foreground:
        resume();
        break;
      case WindowEvent::Type::Resized:
        View::shared().setFrameSize(static_cast<float>(e.width), static_cast<float>(e.height));
        break;
      case WindowEvent::Type::Quit:
        return false;
    }
  }
  return true;
}

bool Harness::inOrder(const std::vector<std::string>& want, int from, std::string* missing) const {
  for (const std::string& w : want) {
    const int at = find(w, from);
    if (at < 0) {
      if (missing) *missing = w;
      return false;
    }
    from = at + 1;
  }
  return true;
}

bool Harness::has(const std::string& line) const { return find(line) >= 0; }

int Harness::count(const std::string& line) const {
  return static_cast<int>(std::count(lines_.begin(), lines_.end(), line));
}

int Harness::find(const std::string& line, int from) const {
  for (size_t i = static_cast<size_t>(std::max(0, from)); i < lines_.size(); ++i)
    if (lines_[i] == line) return static_cast<int>(i);
  return -1;
}

}  // namespace engine::platform
