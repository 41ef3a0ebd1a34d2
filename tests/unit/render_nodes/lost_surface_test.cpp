// The whole game path with drawing on: a lost surface and a picture beyond the GL limits.
#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <filesystem>

#include "engine/assets/image.h"
#include "engine/scene/color_layer.h"
#include "engine/scene/label.h"
#include "engine/scene/sprite.h"
#include "tests/unit/render_nodes/gl_harness.h"

namespace engine::test {
namespace {

Scene* pictureScene(const std::string& picture) {
  Scene* scene = Scene::create();
  scene->addChild(ColorLayer::create(Color4B{40, 120, 200, 255}, 768, 1024));
  Sprite* sprite = Sprite::create(picture);
  sprite->setPosition(384, 600);
  sprite->setScale(3);
  scene->addChild(sprite);
  Label* label = Label::create("Again", "CooperBlackStd", 120);
  label->setPosition(384, 200);
  scene->addChild(label);
  return scene;
}

void expectPixelRgb(const Image& image, int x, int y, std::array<int, 3> want) {
  const uint8_t* p = image.pixel(x, y);
  EXPECT_EQ((std::array<int, 3>{p[0], p[1], p[2]}), want) << "pixel " << x << "," << y;
}

int linesWith(const platform::Harness& h, const std::string& text) {
  int n = 0;
  for (const std::string& line : h.lines()) n += line.find(text) != std::string::npos;
  return n;
}

TEST(LostSurface, DrawingAfterTheNewSurfaceGivesTheSameFrame) {
  auto h = glHarness([] { return pictureScene("Home.png"); });
  h->frames(1);
  const Image before = h->capture();
  ASSERT_EQ(before.width(), 96);
  ASSERT_EQ(before.height(), 128);
  // The picture and the label are on it, not just the background.
  int foreground = 0;
  for (int y = 0; y < before.height(); ++y)
    for (int x = 0; x < before.width(); ++x) {
      const uint8_t* p = before.pixel(x, y);
      foreground += !(p[0] == 40 && p[1] == 120 && p[2] == 200);
    }
  EXPECT_GT(foreground, 300);

  h->surface(96, 128);
  h->frames(1);
  const Image after = h->capture();
  ASSERT_EQ(after.width(), before.width());
  ASSERT_EQ(after.height(), before.height());
  EXPECT_EQ(std::memcmp(before.data(), after.data(), static_cast<size_t>(96 * 128 * 4)), 0);
}

// Whichever refuses a picture wider than GL allows (the GL limit, or the picture loader's
// own bound where that is lower), it is one log line naming the file, and the game goes on.
TEST(LostSurface, PictureBeyondTheGlLimitLogsOnceAndTheGameGoesOn) {
  int limit = 0;
  {
    auto probe = glHarness([] { return Scene::create(); });
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &limit);
  }
  ASSERT_GT(limit, 0);
  const std::string wide = (std::filesystem::temp_directory_path() / "h9_wide.png").string();
  ASSERT_TRUE(Image(limit + 1, 2).savePng(wide, true));

  auto h = glHarness([&] { return pictureScene(wide); });
  h->frames(1);
  const Image first = h->capture();
  h->frames(1);
  const Image second = h->capture();
  EXPECT_EQ(linesWith(*h, "h9_wide.png"), 1);
  ASSERT_EQ(second.width(), 96);
  // The rest of the scene is still drawn: the background shows at a corner.
  expectPixelRgb(second, 0, 127, {40, 120, 200});
  std::filesystem::remove(wide);
}

}  // namespace
}  // namespace engine::test
