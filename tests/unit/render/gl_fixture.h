#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/image.h"
#include "engine/assets/texture.h"
#include "engine/core/ref_ptr.h"
#include "engine/platform/headless/egl_context.h"
#include "engine/render/gl_renderer.h"

namespace engine::test {

struct Rgba {
  int r, g, b, a;
};

// One surfaceless context for the whole binary (contexts are slow to make on software GL) and
// a fresh renderer per test; log lines are collected.
class GlTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite();
  void SetUp() override;
  void TearDown() override;

  static EglContext* context();
  // A picture of w x h filled with one colour.
  static Image solid(int w, int h, Rgba c);
  static RefPtr<Texture> texture(Image image, const std::string& name = "picture");
  // Queues the axis-aligned rectangle (design units) showing the whole picture.
  void quad(float x, float y, float w, float h, Texture* t, BlendFunc b = blend::NORMAL,
            Color4B color = {});
  // Number of log lines containing `text`.
  int logged(const std::string& text) const;

  std::unique_ptr<GlRenderer> renderer_;
  std::vector<std::string> log_;
};

// GL's linear sample of a straight-alpha picture at (u, v) (v = 0 its top row), edges
// clamped, per channel in 0..255.
void sampleLinear(const Image& image, float u, float v, float out[4]);

// Expects the pixel (x, y) of an upright image (row 0 at the top) to be `c`, each channel
// within `tolerance`.
void expectPixel(const Image& image, int x, int y, Rgba c, int tolerance = 0);

}  // namespace engine::test
