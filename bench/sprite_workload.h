#pragma once

// The fixed workload that Orvane's renderer and the peers' are measured with: a 768 x 1024
// frame, an opaque full-screen background (over a clear, in the forms that clear), then N
// moving, scaled and rotated 128 x 128 discs with alpha, all of one picture or cycling through
// four. Every renderer gets the same pictures and the same motion, frame for frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/assets/image.h"

namespace bench {

constexpr int kWidth = 768, kHeight = 1024, kSpriteSize = 128;
constexpr int kWarmupFrames = 30, kMeasuredFrames = 300;
using Clock = std::chrono::steady_clock;

inline engine::Image background() {
  engine::Image image(kWidth, kHeight);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      uint8_t* p = image.pixel(x, y);
      p[0] = static_cast<uint8_t>(x * 255 / kWidth), p[1] = static_cast<uint8_t>(y * 255 / kHeight);
      p[2] = 160, p[3] = 255;
    }
  return image;
}

// Disc number i (of four colours): filled, with a dark outline and a soft one-pixel edge.
inline engine::Image disc(int i) {
  static constexpr uint8_t kColours[4][3] = {
      {230, 60, 50}, {60, 180, 80}, {250, 200, 40}, {70, 110, 230}};
  engine::Image image(kSpriteSize, kSpriteSize);
  const float c = kSpriteSize / 2.f, radius = c - 2, outline = 6;
  for (int y = 0; y < kSpriteSize; ++y)
    for (int x = 0; x < kSpriteSize; ++x) {
      const float d = std::hypot(x + 0.5f - c, y + 0.5f - c);
      const float alpha = std::clamp(radius - d + 0.5f, 0.f, 1.f);
      const bool edge = d > radius - outline;
      uint8_t* p = image.pixel(x, y);
      for (int k = 0; k < 3; ++k) p[k] = edge ? 30 : kColours[i % 4][k];
      p[3] = static_cast<uint8_t>(alpha * 255);
    }
  return image;
}

// The discs 0 to pictures - 1 packed side by side in one sprite sheet, kSheetGap transparent
// texels apart so that linear filtering at a disc's edge never reads its neighbour; disc i's
// rectangle starts at sheetX(i), 0.
constexpr int kSheetGap = 2;
inline int sheetX(int i) { return i * (kSpriteSize + kSheetGap); }
inline engine::Image sheet(int pictures) {
  engine::Image image(sheetX(pictures) - kSheetGap, kSpriteSize);
  for (int i = 0; i < pictures; ++i) {
    const engine::Image one = disc(i);
    for (int y = 0; y < kSpriteSize; ++y)
      std::copy_n(one.pixel(0, y), kSpriteSize * 4, image.pixel(sheetX(i), y));
  }
  return image;
}

// One disc: centre, velocity, uniform scale, clockwise rotation in degrees and its speed.
struct Mover {
  float x, y, vx, vy, scale, rotation, spin;
  int picture;
};

// The workload's cases, for every renderer alike: sprite count, pictures (1 = "same",
// 4 = "alt4").
inline void cases(benchmark::internal::Benchmark* b) {
  b->ArgNames({"sprites", "pictures"})
      ->Args({50, 1})
      ->Args({500, 1})
      ->Args({50, 4})
      ->Args({500, 4});
}

inline std::vector<Mover> movers(int count, int pictures) {
  std::vector<Mover> out;
  for (int i = 0; i < count; ++i) {
    const float k = static_cast<float>(i) / static_cast<float>(count);
    out.push_back({std::fmod(i * 97.f, float{kWidth}), std::fmod(i * 61.f, float{kHeight}),
                   std::cos(i * 1.7f) * 3, std::sin(i * 1.3f) * 3, 0.5f + k, i * 7.f,
                   1 + (i % 5) * 0.5f, i % pictures});
  }
  return out;
}

inline void step(std::vector<Mover>& all) {
  for (Mover& s : all) {
    s.x += s.vx, s.y += s.vy, s.rotation += s.spin;
    if (s.x < 0 || s.x > kWidth) s.vx = -s.vx;
    if (s.y < 0 || s.y > kHeight) s.vy = -s.vy;
  }
}

struct Stats {
  double median, p90;
};
inline Stats stats(std::vector<double> ms) {
  std::sort(ms.begin(), ms.end());
  return {ms[ms.size() / 2], ms[ms.size() * 9 / 10]};
}

// Runs `frame` (which returns its submission time in ms) for the warm-up and the measured
// frames, finishing the GPU's work after each with `finish`; returns submission and frame
// statistics of the measured ones.
template <typename Frame, typename Finish>
std::pair<Stats, Stats> measure(Frame frame, Finish finish) {
  for (int i = 0; i < kWarmupFrames; ++i) {
    frame();
    finish();
  }
  std::vector<double> submit, whole;
  for (int i = 0; i < kMeasuredFrames; ++i) {
    const auto t0 = Clock::now();
    submit.push_back(frame());
    finish();
    whole.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
  }
  return {stats(submit), stats(whole)};
}

}  // namespace bench
