// The workload of bench/sprite_workload.h drawn by the renderers a developer would otherwise
// pick: SDL2's renderer (SDL_RenderCopyExF per sprite) and SFML (one sf::Sprite draw per
// sprite, or one sf::VertexArray per picture, which reorders the sprites by picture). Each
// draws into an offscreen target of the frame's size, as Orvane's benchmark does, and each
// frame is finished with glFinish. Needs an X display (SFML's contexts use GLX): run it under
// xvfb-run, as scripts/bench-renderers does.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <SFML/Graphics.hpp>
#include <SFML/OpenGL.hpp>
#include <memory>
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

SDL_Texture* sdlTexture(SDL_Renderer* r, const engine::Image& image, SDL_BlendMode mode) {
  // On a little-endian machine ABGR8888 lies in memory as R, G, B, A, the byte order the
  // workload's images are written in; a row is width * 4 bytes.
  SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC,
                                     image.width(), image.height());
  SDL_UpdateTexture(t, nullptr, image.data(), image.width() * 4);
  SDL_SetTextureBlendMode(t, mode);
  return t;
}

void BM_Sdl2RenderCopyEx(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0)), pictures = static_cast<int>(state.range(1));
  // Both hints are set before the objects they affect: batching is read when the renderer is
  // created, the scale quality when each texture is.
  SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
  // Filtered like the other renderers' pictures (SDL samples the nearest texel by default).
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    state.SkipWithError(SDL_GetError());
    return;
  }
  SDL_Window* window = SDL_CreateWindow("peer", 0, 0, kWidth, kHeight, SDL_WINDOW_HIDDEN);
  SDL_Renderer* r =
      window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE)
             : nullptr;
  // Looked up through SDL, so it belongs to the GL library SDL loaded. A null result ends the
  // benchmark just as a missing renderer does.
  auto* finish = r ? reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFinish")) : nullptr;
  if (!finish) {
    state.SkipWithError("no accelerated SDL renderer");
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return;
  }
  SDL_RendererInfo info;
  SDL_GetRendererInfo(r, &info);
  // The label tells which of SDL's render drivers the figures belong to.
  state.SetLabel(info.name);
  SDL_Texture* target =
      SDL_CreateTexture(r, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_TARGET, kWidth, kHeight);
  SDL_Texture* background = sdlTexture(r, bench::background(), SDL_BLENDMODE_NONE);
  std::vector<SDL_Texture*> discs;
  for (int i = 0; i < pictures; ++i)
    discs.push_back(sdlTexture(r, bench::disc(i), SDL_BLENDMODE_BLEND));
  std::vector<bench::Mover> movers = bench::movers(count, pictures);
  auto frame = [&] {
    bench::step(movers);
    const auto t0 = bench::Clock::now();
    SDL_SetRenderTarget(r, target);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    SDL_RenderCopy(r, background, nullptr, nullptr);
    for (const bench::Mover& m : movers) {
      const float size = kSpriteSize * m.scale;
      // SDL places a rectangle by its top left corner with y pointing down, so y is flipped and
      // half the size taken off. A mover at (100, 200) with scale 0.5 has size 64 and gets x = 100
      // - 32 = 68, y = 1024 - 200 - 32 = 792. The null centre below makes SDL turn it about the
      // middle of dst.
      const SDL_FRect dst{m.x - size / 2, kHeight - m.y - size / 2, size, size};
      SDL_RenderCopyExF(r, discs[m.picture], nullptr, &dst, m.rotation, nullptr, SDL_FLIP_NONE);
    }
    // With batching on, the copies above may only be queued. Flushing hands them to the GL inside
    // the timed part, and before finish is called.
    SDL_RenderFlush(r);
    return since(t0);
  };
  // SDL's renderer does not tell how many draw calls its batch became.
  for (auto _ : state) report(state, bench::measure(frame, finish), -1);
  // Textures belong to their renderer, so they are destroyed before it, and the renderer before
  // its window.
  for (SDL_Texture* t : discs) SDL_DestroyTexture(t);
  SDL_DestroyTexture(background);
  SDL_DestroyTexture(target);
  SDL_DestroyRenderer(r);
  SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// --- SFML ---

sf::Texture sfmlTexture(const engine::Image& image) {
  // The pixels are copied into an sf::Image and from there to the texture, so the engine's image
  // may be a temporary. Smoothing is off by default in SFML and is turned on to match the linear
  // filtering of the SDL benchmark.
  sf::Image pixels;
  pixels.create(static_cast<unsigned>(image.width()), static_cast<unsigned>(image.height()),
                image.data());
  sf::Texture t;
  t.loadFromImage(pixels);
  t.setSmooth(true);
  return t;
}

enum class SfmlWay { Sprites, VertexArrays };

// Shared body of both SFML benchmarks: same target, pictures and motion, with `way` choosing only
// how the discs are submitted.
void runSfml(benchmark::State& state, SfmlWay way) {
  const int count = static_cast<int>(state.range(0)), pictures = static_cast<int>(state.range(1));
  // One target for all the SFML benchmarks: every new one opens another connection to the X
  // server, which runs out of them after a few.
  static sf::RenderTexture target;
  // Being static, this runs create once for the process; a failure is remembered and every later
  // SFML benchmark skips too.
  static const bool made = target.create(kWidth, kHeight);
  if (!made) {
    state.SkipWithError("no SFML render texture (is there an X display?)");
    return;
  }
  // The plain glFinish used below acts on the current context, so the target's is made current.
  target.setActive(true);
  const sf::Texture background = sfmlTexture(bench::background());
  std::vector<sf::Texture> discs;
  // All textures must be in place before the sprites are made: an sf::Sprite keeps a pointer to
  // its texture, which a growing vector would move.
  for (int i = 0; i < pictures; ++i) discs.push_back(sfmlTexture(bench::disc(i)));
  std::vector<bench::Mover> movers = bench::movers(count, pictures);
  sf::Sprite back(background);
  std::vector<sf::Sprite> sprites;
  for (const bench::Mover& m : movers) {
    sprites.emplace_back(discs[m.picture]);
    // With the origin at the disc's middle, position, rotation and scale all refer to the centre,
    // as a Mover's do.
    sprites.back().setOrigin(kSpriteSize / 2.f, kSpriteSize / 2.f);
  }
  std::vector<sf::VertexArray> arrays(pictures, sf::VertexArray(sf::Triangles));
  // Lives outside the lambda so that the count of the last frame can be reported after measuring.
  int calls = 0;
  auto frame = [&] {
    bench::step(movers);
    const auto t0 = bench::Clock::now();
    target.clear(sf::Color::Black);
    target.draw(back, sf::BlendNone);
    calls = 1;
    if (way == SfmlWay::Sprites) {
      for (size_t i = 0; i < movers.size(); ++i) {
        const bench::Mover& m = movers[i];
        sf::Sprite& s = sprites[i];
        s.setPosition(m.x, kHeight - m.y);
        s.setScale(m.scale, m.scale);
        s.setRotation(m.rotation);
        target.draw(s);
        ++calls;
      }
    } else {
      // The vertices are rebuilt from the movers for every frame, and that work counts towards the
      // submission time.
      for (sf::VertexArray& a : arrays) a.clear();
      const float e = kSpriteSize;
      for (const bench::Mover& m : movers) {
        sf::Transform t;
        // Each call is combined on the right, so the last one applies first: centre, scale,
        // rotate, then place.
        t.translate(m.x, kHeight - m.y)
            .rotate(m.rotation)
            .scale(m.scale, m.scale)
            .translate(-e / 2, -e / 2);
        // SFML's texture coordinates are in pixels here, so they run to e = 128, not to 1.
        const sf::Vertex q[4] = {{t.transformPoint(0, 0), {0, 0}},
                                 {t.transformPoint(e, 0), {e, 0}},
                                 {t.transformPoint(0, e), {0, e}},
                                 {t.transformPoint(e, e), {e, e}}};
        sf::VertexArray& a = arrays[m.picture];
        // Two triangles, 0-1-2 and 2-1-3, share the diagonal from corner 1 to corner 2. That is
        // six vertices a disc, so 500 discs make 3000 over all arrays.
        for (int k : {0, 1, 2, 2, 1, 3}) a.append(q[k]);
      }
      for (int i = 0; i < pictures; ++i) {
        // One draw per picture plus the background: 5 calls with four pictures, where the sprite
        // way makes 501 for 500 discs.
        target.draw(arrays[i], &discs[i]);
        ++calls;
      }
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

// The same sprite and picture counts as BM_SpriteFrame, and one iteration for the same reason:
// bench::measure loops over the frames itself.
#define WORKLOAD(bm)                      \
  BENCHMARK(bm)                           \
      ->ArgNames({"sprites", "pictures"}) \
      ->Args({50, 1})                     \
      ->Args({500, 1})                    \
      ->Args({50, 4})                     \
      ->Args({500, 4})                    \
      ->Iterations(1)                     \
      ->Unit(benchmark::kMillisecond)
WORKLOAD(BM_Sdl2RenderCopyEx);
WORKLOAD(BM_SfmlSprites);
WORKLOAD(BM_SfmlVertexArray);

}  // namespace

BENCHMARK_MAIN();
