// The desktop message box drawn over a running scene through the harness.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/action/move_to.h"
#include "engine/assets/image.h"
#include "engine/core/log.h"
#include "engine/runtime/message_box.h"
#include "engine/scene/color_layer.h"
#include "engine/scene/layer.h"
#include "tests/unit/render_nodes/gl_harness.h"

namespace engine::test {
namespace {

// A full-screen layer that logs every touch it gets, and a square that keeps moving.
class TouchLog : public Layer {
 public:
  static Scene* scene(Node** mover) {
    Scene* s = Scene::create();
    auto* layer = new TouchLog();
    layer->init();
    layer->setTouchEnabled(true);
    s->addChild(layer);
    layer->release();
    s->addChild(ColorLayer::create(Color4B{200, 200, 200, 255}, 768, 1024), -1);
    ColorLayer* square = ColorLayer::create(Color4B{255, 0, 0, 255}, 100, 100);
    square->runAction(MoveTo::create(10, Vec2(600, 0)));
    s->addChild(square);
    *mover = square;
    return s;
  }
  void onTouchesBegan(const std::vector<Touch*>&) override { log("scene touch began"); }
  void onTouchesEnded(const std::vector<Touch*>&) override { log("scene touch ended"); }
};

// The top-right corner lies under the veil and away from the moving square.
bool isDimmed(const Image& now, const Image& plain) {
  const uint8_t* a = now.pixel(95, 0);
  const uint8_t* b = plain.pixel(95, 0);
  return a[0] + 40 < b[0] && a[1] + 40 < b[1] && a[2] + 40 < b[2];
}

// The centre of the OK button, found on screen by its green, in design units; (-1, -1) when
// none shows. The frame is 96 x 128 pixels for the 768 x 1024 design: 8 units a pixel.
Vec2 findOk(const Image& image) {
  int x0 = image.width(), x1 = -1, y0 = image.height(), y1 = -1;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const uint8_t* p = image.pixel(x, y);
      if (p[1] > 150 && p[0] < 110 && p[2] < 110) {
        x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
      }
    }
  if (x1 < 0) return Vec2(-1, -1);
  return Vec2((static_cast<float>(x0 + x1) / 2 + 0.5f) * 8,
              1024 - (static_cast<float>(y0 + y1) / 2 + 0.5f) * 8);
}

TEST(MessageBoxOverlayTest, BoxOverTheSceneTakesTouchesUntilOk) {
  Node* mover = nullptr;
  auto h = glHarness([&] { return TouchLog::scene(&mover); }, true);
  h->frames(1);
  const Image plain = h->capture();
  h->tap(700, 900);
  EXPECT_EQ(h->count("log: scene touch began"), 1);

  messageBox("Ready", "The oven is hot and the burger is ready to eat");
  EXPECT_TRUE(h->has("message: Ready | The oven is hot and the burger is ready to eat"));
  const float x_before = mover->getPositionX();
  h->frames(3);
  EXPECT_GT(mover->getPositionX(), x_before) << "the game keeps animating under the box";

  // The veil dims the corner; the panel covers the middle.
  EXPECT_TRUE(isDimmed(h->capture(), plain));

  // Elsewhere: the scene hears nothing and the box stays.
  h->tap(700, 900);
  h->drag(700, 900, 100, 100, 2);
  EXPECT_EQ(h->count("log: scene touch began"), 1);
  EXPECT_EQ(h->count("log: scene touch ended"), 1);

  const Image still = h->capture();
  EXPECT_TRUE(isDimmed(still, plain));

  // OK pressed but lifted outside does not close it; a tap on OK does.
  const Vec2 ok = findOk(still);
  ASSERT_GT(ok.x, 0) << "no OK button on screen";
  h->down(ok.x, ok.y);
  h->up(ok.x + 300, ok.y);
  EXPECT_TRUE(isDimmed(h->capture(), plain));
  h->tap(ok.x, ok.y);
  EXPECT_FALSE(isDimmed(h->capture(), plain));
  h->tap(700, 900);
  EXPECT_EQ(h->count("log: scene touch began"), 2);
}

TEST(MessageBoxOverlayTest, BoxesAskedForTogetherComeOneAfterTheOther) {
  Node* mover = nullptr;
  auto h = glHarness([&] { return TouchLog::scene(&mover); }, true);
  h->frames(1);
  const Image plain = h->capture();
  messageBox("One", "first");
  messageBox("Two", "second");
  for (int box = 0; box < 2; ++box) {
    SCOPED_TRACE("box " + std::to_string(box));
    const Image shown = h->capture();
    ASSERT_TRUE(isDimmed(shown, plain));
    const Vec2 ok = findOk(shown);
    h->tap(ok.x, ok.y);
  }
  EXPECT_FALSE(isDimmed(h->capture(), plain));
  EXPECT_EQ(h->count("log: scene touch began"), 0);
}

}  // namespace
}  // namespace engine::test
