// The workload of bench/sprite_workload.h drawn by the renderers a developer would otherwise
// pick: SDL2's renderer (SDL_RenderCopyExF per sprite) and SFML (sf::Sprite or
// sf::VertexArray), each in two forms. Naive: what a first version does, one texture per
// picture, every texture filtered linearly, the frame cleared before its opaque background.
// Fast: the same frames in the peer's fastest honest form, one sprite sheet for the discs, the
// background (drawn one to one) sampled nearest, no clear under it. Each draws into an
// offscreen target of the frame's size, as Orvane's benchmark does, and each frame is finished
// with glFinish. Needs an X display (SFML's contexts use GLX): run it under xvfb-run, as
// scripts/bench-renderers does.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <SFML/Graphics.hpp>
#include <SFML/OpenGL.hpp>
#include <memory>
#include <string>
#include <vector>

#include "bench/sprite_workload.h"

namespace {

using bench::kHeight, bench::kSpriteSize, bench::kWidth;

// Milliseconds as a double, the unit bench::measure expects a frame function to return.
double since(bench::Clock::time_point t0) {
  return std::chrono::duration<double, std::milli>(bench::Clock::now() - t0).count();
}

// The first of the pair is the submission, the second the whole frame. The counter names match
// those of BM_SpriteFrame, so the outputs can be set side by side. A calls value of -1 stands for
// an unknown count.
void report(benchmark::State& state, const std::pair<bench::Stats, bench::Stats>& r, int calls) {
  state.counters["submit_med_ms"] = r.first.median;
  state.counters["submit_p90_ms"] = r.first.p90;
  state.counters["frame_med_ms"] = r.second.median;
  state.counters["frame_p90_ms"] = r.second.p90;
  state.counters["draw_calls"] = calls;
}

// --- SDL2's renderer ---

enum class Form { Naive, Fast };

SDL_Texture* sdlTexture(SDL_Renderer* r, const engine::Image& image, SDL_BlendMode mode,
                        const char* quality) {
  // SDL reads the filtering of a texture from the hint when the texture is made.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, quality);
  SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC,
                                     image.width(), image.height());
  SDL_UpdateTexture(t, nullptr, image.data(), image.width() * 4);
  SDL_SetTextureBlendMode(t, mode);
  return t;
}

// A hidden window and its accelerated renderer, on the back end `driver` names (nullptr: SDL's
// default, desktop GL here), with the GL's glFinish.
class SdlRenderer {
 public:
  explicit SdlRenderer(const char* driver) {
    // SDL leaves batching off when a back end is named unless asked.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    if (driver)
      SDL_SetHint(SDL_HINT_RENDER_DRIVER, driver);
    else
      SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      error_ = SDL_GetError();
      return;
    }
    video_ = true;
    window_ = SDL_CreateWindow("peer", 0, 0, kWidth, kHeight, SDL_WINDOW_HIDDEN);
    if (window_)
      renderer_ =
          SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (renderer_) finish_ = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFinish"));
    SDL_RendererInfo info{};
    if (renderer_) SDL_GetRendererInfo(renderer_, &info);
    name_ = info.name ? info.name : "";
    if (!finish_)
      error_ = "no accelerated SDL renderer";
    else if (driver && name_ != driver)
      error_ = "SDL chose " + name_ + " instead of " + driver;
  }
  ~SdlRenderer() {
    for (SDL_Texture* t : textures_) SDL_DestroyTexture(t);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (video_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  const std::string& error() const { return error_; }  // empty when ready
  const std::string& name() const { return name_; }
  SDL_Renderer* get() const { return renderer_; }
  void finish() const { finish_(); }
  // A texture destroyed with the renderer.
  SDL_Texture* keep(SDL_Texture* t) { return textures_.emplace_back(t); }

 private:
  bool video_ = false;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  void (*finish_)() = nullptr;
  std::string name_, error_;
  std::vector<SDL_Texture*> textures_;
};

// `driver` names SDL's back end (nullptr: its default).
void runSdl2(benchmark::State& state, Form form, const char* driver) {
  const int count = static_cast<int>(state.range(0)), pictures = static_cast<int>(state.range(1));
  const bool fast = form == Form::Fast;
  SdlRenderer sdl(driver);
  if (!sdl.error().empty()) {
    state.SkipWithError(sdl.error().c_str());
    return;
  }
  state.SetLabel(sdl.name());
  SDL_Renderer* r = sdl.get();
  SDL_Texture* target = sdl.keep(
      SDL_CreateTexture(r, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_TARGET, kWidth, kHeight));
  SDL_Texture* background =
      sdl.keep(sdlTexture(r, bench::background(), SDL_BLENDMODE_NONE, fast ? "nearest" : "linear"));
  std::vector<SDL_Texture*> discs;
  std::vector<SDL_Rect> sources;
  if (fast) {
    SDL_Texture* sheet =
        sdl.keep(sdlTexture(r, bench::sheet(pictures), SDL_BLENDMODE_BLEND, "linear"));
    for (int i = 0; i < pictures; ++i) {
      discs.push_back(sheet);
      sources.push_back({bench::sheetX(i), 0, kSpriteSize, kSpriteSize});
    }
  } else {
    for (int i = 0; i < pictures; ++i) {
      discs.push_back(sdl.keep(sdlTexture(r, bench::disc(i), SDL_BLENDMODE_BLEND, "linear")));
      sources.push_back({0, 0, kSpriteSize, kSpriteSize});
    }
  }
  std::vector<bench::Mover> movers = bench::movers(count, pictures);
  auto frame = [&] {
    bench::step(movers);
    const auto t0 = bench::Clock::now();
    SDL_SetRenderTarget(r, target);
    if (!fast) {
      SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
      SDL_RenderClear(r);
    }
    SDL_RenderCopy(r, background, nullptr, nullptr);
    for (const bench::Mover& m : movers) {
      const float size = kSpriteSize * m.scale;
      const SDL_FRect dst{m.x - size / 2, kHeight - m.y - size / 2, size, size};
      SDL_RenderCopyExF(r, discs[m.picture], &sources[m.picture], &dst, m.rotation, nullptr,
                        SDL_FLIP_NONE);
    }
    SDL_RenderFlush(r);
    return since(t0);
  };
  // SDL's renderer does not tell how many draw calls its batch became.
  for (auto _ : state) report(state, bench::measure(frame, [&] { sdl.finish(); }), -1);
}

void BM_Sdl2RenderCopyEx(benchmark::State& state) { runSdl2(state, Form::Naive, nullptr); }
// The fast form on SDL's GLES 2 back end, the one it draws with on phones; and on the desktop GL
// one it picks here by default, which llvmpipe runs faster.
void BM_Sdl2Gles2Sheet(benchmark::State& state) { runSdl2(state, Form::Fast, "opengles2"); }
void BM_Sdl2GlSheet(benchmark::State& state) { runSdl2(state, Form::Fast, "opengl"); }

// --- SFML ---

sf::Texture sfmlTexture(const engine::Image& image, bool smooth) {
  sf::Image pixels;
  pixels.create(static_cast<unsigned>(image.width()), static_cast<unsigned>(image.height()),
                image.data());
  sf::Texture t;
  t.loadFromImage(pixels);
  t.setSmooth(smooth);
  return t;
}

// Sprites: one sf::Sprite draw per sprite. VertexArrays: one sf::VertexArray per picture,
// which reorders the sprites by picture. Sheet (the fast form): one sf::VertexArray over the
// sprite sheet, in the workload's order, after the background sampled nearest and no clear.
enum class SfmlWay { Sprites, VertexArrays, Sheet };

// The corners of mover m's quad as two triangles, into six vertices from `out`, the disc's
// rectangle starting at texel u0.
void sfmlQuad(const bench::Mover& m, float u0, sf::Vertex* out) {
  const float e = kSpriteSize;
  sf::Transform t;
  t.translate(m.x, kHeight - m.y)
      .rotate(m.rotation)
      .scale(m.scale, m.scale)
      .translate(-e / 2, -e / 2);
  const sf::Vertex q[4] = {{t.transformPoint(0, 0), {u0, 0}},
                           {t.transformPoint(e, 0), {u0 + e, 0}},
                           {t.transformPoint(0, e), {u0, e}},
                           {t.transformPoint(e, e), {u0 + e, e}}};
  for (int k : {0, 1, 2, 2, 1, 3}) *out++ = q[k];
}

void runSfml(benchmark::State& state, SfmlWay way) {
  const int count = static_cast<int>(state.range(0)), pictures = static_cast<int>(state.range(1));
  // One target for all the SFML benchmarks: every new one opens another connection to the X
  // server, which runs out of them after a few.
  static sf::RenderTexture target;
  static const bool made = target.create(kWidth, kHeight);
  if (!made) {
    state.SkipWithError("no SFML render texture (is there an X display?)");
    return;
  }
  target.setActive(true);
  // The GL version SFML's context got (its first word: "4.5 (Compatibility Profile) Mesa ...").
  const std::string version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  state.SetLabel("opengl " + version.substr(0, version.find(' ')));
  const bool fast = way == SfmlWay::Sheet;
  const sf::Texture background = sfmlTexture(bench::background(), !fast);
  std::vector<sf::Texture> discs;
  if (fast)
    discs.push_back(sfmlTexture(bench::sheet(pictures), true));
  else
    for (int i = 0; i < pictures; ++i) discs.push_back(sfmlTexture(bench::disc(i), true));
  std::vector<bench::Mover> movers = bench::movers(count, pictures);
  sf::Sprite back(background);
  std::vector<sf::Sprite> sprites;
  if (way == SfmlWay::Sprites)
    for (const bench::Mover& m : movers) {
      sprites.emplace_back(discs[m.picture]);
      sprites.back().setOrigin(kSpriteSize / 2.f, kSpriteSize / 2.f);
    }
  std::vector<sf::VertexArray> arrays(way == SfmlWay::VertexArrays ? pictures : 1,
                                      sf::VertexArray(sf::Triangles));
  if (fast) arrays[0].resize(movers.size() * 6);
  int calls = 0;
  auto frame = [&] {
    bench::step(movers);
    const auto t0 = bench::Clock::now();
    if (!fast) target.clear(sf::Color::Black);
    target.draw(back, sf::BlendNone);
    calls = 1;
    switch (way) {
      case SfmlWay::Sprites:
        for (size_t i = 0; i < movers.size(); ++i) {
          const bench::Mover& m = movers[i];
          sf::Sprite& s = sprites[i];
          s.setPosition(m.x, kHeight - m.y);
          s.setScale(m.scale, m.scale);
          s.setRotation(m.rotation);
          target.draw(s);
          ++calls;
        }
        break;
      case SfmlWay::VertexArrays:
        for (sf::VertexArray& a : arrays) a.clear();
        for (const bench::Mover& m : movers) {
          sf::VertexArray& a = arrays[m.picture];
          const size_t at = a.getVertexCount();
          a.resize(at + 6);
          sfmlQuad(m, 0, &a[at]);
        }
        for (int i = 0; i < pictures; ++i) {
          target.draw(arrays[i], &discs[i]);
          ++calls;
        }
        break;
      case SfmlWay::Sheet:
        for (size_t i = 0; i < movers.size(); ++i)
          sfmlQuad(movers[i], static_cast<float>(bench::sheetX(movers[i].picture)),
                   &arrays[0][i * 6]);
        target.draw(arrays[0], &discs[0]);
        ++calls;
        break;
    }
    target.display();
    return since(t0);
  };
  for (auto _ : state) {
    const auto result = bench::measure(frame, [] { glFinish(); });
    report(state, result, calls);
  }
}

void BM_SfmlSprites(benchmark::State& state) { runSfml(state, SfmlWay::Sprites); }
void BM_SfmlVertexArray(benchmark::State& state) { runSfml(state, SfmlWay::VertexArrays); }
void BM_SfmlSheet(benchmark::State& state) { runSfml(state, SfmlWay::Sheet); }

#define WORKLOAD(bm) \
  BENCHMARK(bm)->Apply(bench::cases)->Iterations(1)->Unit(benchmark::kMillisecond)
WORKLOAD(BM_Sdl2RenderCopyEx);
WORKLOAD(BM_Sdl2Gles2Sheet);
WORKLOAD(BM_Sdl2GlSheet);
WORKLOAD(BM_SfmlSprites);
WORKLOAD(BM_SfmlVertexArray);
WORKLOAD(BM_SfmlSheet);

}  // namespace

BENCHMARK_MAIN();
