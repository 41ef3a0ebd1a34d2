// Nodes changed between two drawn frames on the real GL path: each kind of change redraws
// the screen's pixels under what the node covered and covers, and nothing else; the pixels
// are those of the whole frame drawn afresh; a frame with no change draws nothing; a
// transition and a message box redraw what they cover.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/action/animate.h"
#include "engine/action/move_to.h"
#include "engine/assets/image.h"
#include "engine/assets/texture.h"
#include "engine/render/gl_renderer.h"
#include "engine/runtime/message_box.h"
#include "engine/runtime/transition.h"
#include "engine/scene/color_layer.h"
#include "engine/scene/label.h"
#include "engine/scene/render_texture.h"
#include "engine/scene/sprite.h"
#include "tests/unit/render_nodes/gl_harness.h"

namespace engine::test {
namespace {

using Pixels = DamageTracker::PixelBox;

// The 768 x 1024 design on 192 x 256 pixels: 4 units a pixel.
constexpr float kUnitsPerPixel = 4;

Texture* picture(int w, int h, uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
  Image image(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t* p = image.pixel(x, y);
      p[0] = r, p[1] = g, p[2] = b, p[3] = a;
    }
  return Texture::createFromImage(std::move(image), "picture");
}

// What a scene of the test holds: a grey background, a 64 x 64 sprite at (200, 200) with a
// translucent one over its corner, a label, and a 128 x 128 render texture at (560, 560).
struct Stage {
  Sprite* sprite = nullptr;
  Sprite* over = nullptr;
  Label* label = nullptr;
  RenderTexture* canvas = nullptr;
};

Scene* makeScene(Stage* stage) {
  Scene* s = Scene::create();
  s->addChild(ColorLayer::create(Color4B{90, 90, 90, 255}, 768, 1024));
  stage->sprite = Sprite::createWithTexture(picture(64, 64, 255, 0, 0));
  stage->sprite->setPosition(200, 200);
  s->addChild(stage->sprite, 1);
  stage->over = Sprite::createWithTexture(picture(64, 64, 0, 0, 255, 160));
  stage->over->setPosition(240, 240);
  s->addChild(stage->over, 2);
  stage->label = Label::create("Hello", "", 40);
  stage->label->setPosition(500, 800);
  s->addChild(stage->label, 1);
  stage->canvas = RenderTexture::create(128, 128);
  stage->canvas->setPosition(560, 560);
  stage->canvas->clear(0, 1, 0, 1);
  s->addChild(stage->canvas, 1);
  return s;
}

// The node's box on screen, in pixels, covering every pixel it touches.
Pixels onScreen(const Node* node) {
  const Size size = node->getContentSize();
  const AffineTransform world = node->nodeToWorldTransform();
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (const Vec2 corner :
       {Vec2(0, 0), Vec2(size.width, 0), Vec2(0, size.height), Vec2(size.width, size.height)}) {
    const Vec2 p = world.apply(corner);
    x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
  }
  return {static_cast<int>(std::floor(x0 / kUnitsPerPixel)),
          static_cast<int>(std::floor(y0 / kUnitsPerPixel)),
          static_cast<int>(std::ceil(x1 / kUnitsPerPixel)),
          static_cast<int>(std::ceil(y1 / kUnitsPerPixel))};
}

bool within(const Pixels& inner, const Pixels& outer) {
  return inner.x0 >= outer.x0 && inner.y0 >= outer.y0 && inner.x1 <= outer.x1 &&
         inner.y1 <= outer.y1;
}

Pixels around(const Pixels& a, const Pixels& b) {
  return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

std::string text(const DamageTracker::Damage& d) {
  if (d.whole) return "whole";
  std::string out;
  for (const Pixels& b : d.boxes)
    out += " " + std::to_string(b.x0) + "," + std::to_string(b.y0) + "-" + std::to_string(b.x1) +
           "," + std::to_string(b.y1);
  return out.empty() ? "none" : out;
}

class DamageNodesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    h_ = glHarness([this] { return makeScene(&stage_); }, true, Size(192, 256));
    ASSERT_TRUE(h_->drawing());
  }
  GlRenderer& renderer() { return *static_cast<GlRenderer*>(Renderer::current()); }
  // Draws a frame as the screen that kept the last one: what it redrew.
  DamageTracker::Damage drawn() {
    image_ = h_->capture();
    return renderer().redrawnLastFrame();
  }
  // The same frame drawn whole is the frame drawn partly.
  void expectSameAsWhole() {
    h_->redrawWhole();
    const Image whole = h_->capture();
    ASSERT_EQ(whole.width(), image_.width());
    ASSERT_EQ(whole.height(), image_.height());
    int differ = 0;
    for (int y = 0; y < whole.height(); ++y)
      for (int x = 0; x < whole.width(); ++x)
        differ += std::equal(whole.pixel(x, y), whole.pixel(x, y) + 4, image_.pixel(x, y)) ? 0 : 1;
    EXPECT_EQ(differ, 0) << "pixels that differ from the whole frame's";
  }

  Stage stage_;
  std::unique_ptr<TestHarness> h_;
  Image image_;
};

TEST_F(DamageNodesTest, EachChangeRedrawsWhatTheNodeCoveredAndCoversAndNothingElse) {
  struct Case {
    const char* name;
    std::function<Node*(Stage&)> change;  // returns the node whose boxes are redrawn
    bool frames = false;                  // the change takes a few frames to show
    // Only its order against the sprite changes: where the two overlap is redrawn.
    bool reordered = false;
    // What changes the node, once the node is drawn as it was (when the first step adds it).
    std::function<void(Node*)> then = nullptr;
  };
  const std::vector<Case> cases = {
      {"moves",
       [](Stage& s) {
         s.sprite->setPosition(400, 150);
         return s.sprite;
       }},
      {"scales",
       [](Stage& s) {
         s.sprite->setScale(1.5f);
         return s.sprite;
       }},
      {"turns",
       [](Stage& s) {
         s.sprite->setRotation(30);
         return s.sprite;
       }},
      {"another picture",
       [](Stage& s) {
         s.sprite->setTexture(picture(64, 64, 0, 255, 255));
         return s.sprite;
       }},
      {"colour",
       [](Stage& s) {
         s.sprite->setColor(Color3B{0, 255, 0});
         return s.sprite;
       }},
      {"opacity",
       [](Stage& s) {
         s.over->setOpacity(60);
         return s.over;
       }},
      {"hidden",
       [](Stage& s) {
         s.over->setVisible(false);
         return s.over;
       }},
      {"text",
       [](Stage& s) {
         s.label->setString("Hello!");
         return s.label;
       }},
      {"a child added",
       [](Stage& s) {
         Sprite* child = Sprite::createWithTexture(picture(16, 16, 255, 255, 0));
         child->setPosition(100, 600);
         s.label->getParent()->addChild(child, 3);
         return child;
       }},
      {"a child removed",
       [](Stage& s) {
         s.over->retain();
         s.over->removeFromParent();
         s.over->autorelease();
         return s.over;
       }},
      {"drawn under what it was over",
       [](Stage& s) {
         s.over->setLocalZOrder(0);
         return s.over;
       },
       false, true},
      {"the next frame of an animation",
       [](Stage& s) {
         Sprite* flame = Sprite::create("flame1.png");
         flame->setPosition(400, 400);
         s.label->getParent()->addChild(flame, 3);
         return flame;
       },
       false, false,
       [](Node* flame) {
         flame->runAction(Animate::create(Animation::createNumbered("flame%d.png", 2, 3, 0.1f)));
       }},
      {"a running action",
       [](Stage& s) {
         s.sprite->runAction(MoveTo::create(0.5f, Vec2(260, 200)));
         return s.sprite;
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Director::instance().replaceScene(makeScene(&stage_));
    h_->frames(1);
    EXPECT_TRUE(drawn().whole) << "a new scene";
    EXPECT_TRUE(drawn().none()) << "nothing changed";
    EXPECT_EQ(renderer().drawCallsLastFrame(), 0);

    Pixels was_added{};
    const Pixels was_sprite = onScreen(stage_.sprite), was_over = onScreen(stage_.over),
                 was_label = onScreen(stage_.label);
    Node* node = c.change(stage_);
    if (c.then) {
      drawn();
      was_added = onScreen(node);
      c.then(node);
      h_->frames(8);
    }
    const Pixels was = c.then                  ? was_added
                       : node == stage_.sprite ? was_sprite
                       : node == stage_.over   ? was_over
                       : node == stage_.label  ? was_label
                                               : onScreen(node);
    if (c.frames) h_->frames(30);
    const Pixels now = onScreen(node);
    const DamageTracker::Damage d = drawn();
    ASSERT_FALSE(d.whole) << text(d);
    ASSERT_FALSE(d.none());
    const Pixels sprite = onScreen(stage_.sprite);
    const Pixels overlap{std::max(now.x0, sprite.x0), std::max(now.y0, sprite.y0),
                         std::min(now.x1, sprite.x1), std::min(now.y1, sprite.y1)};
    // Every pixel it covered and covers is redrawn, and nothing a pixel beyond the two.
    for (const Pixels& must : c.reordered ? std::vector<Pixels>{overlap} : std::vector{was, now}) {
      bool in_one = false;
      for (const Pixels& b : d.boxes) in_one = in_one || within(must, b);
      EXPECT_TRUE(in_one) << "not redrawn whole: " << must.x0 << "," << must.y0 << "-" << must.x1
                          << "," << must.y1 << " in" << text(d);
    }
    const Pixels both = c.reordered ? around(sprite, now) : around(was, now);
    const Pixels slack{both.x0 - 1, both.y0 - 1, both.x1 + 1, both.y1 + 1};
    long area = 0;
    for (const Pixels& b : d.boxes) {
      EXPECT_TRUE(within(b, slack)) << "beyond the node:" << text(d);
      area += b.area();
    }
    EXPECT_LE(area, (was.x1 - was.x0 + 2) * (was.y1 - was.y0 + 2) +
                        (now.x1 - now.x0 + 2) * (now.y1 - now.y0 + 2) +
                        (both.x1 - both.x0) * (both.y1 - both.y0) / 4)
        << "far more than the two boxes:" << text(d);
    expectSameAsWhole();
    EXPECT_TRUE(drawn().none()) << "then nothing";
  }
}

TEST_F(DamageNodesTest, ABiteIntoARenderTextureRedrawsOnlyTheBittenPart) {
  RenderTexture* canvas = stage_.canvas;
  h_->frames(1);
  drawn();
  ASSERT_TRUE(drawn().none());
  // A 16 x 16 square drawn at (10, 10) of the 128 x 128 picture centred on (560, 560): on
  // screen from (506, 506), 4 units a pixel.
  ColorLayer* bite = ColorLayer::create(Color4B{255, 255, 255, 255}, 16, 16);
  bite->setPosition(10, 10);
  canvas->begin();
  canvas->drawNode(bite);
  canvas->end();
  const DamageTracker::Damage d = drawn();
  ASSERT_EQ(d.boxes.size(), 1u) << text(d);
  const Pixels square{506 / 4, 506 / 4, 522 / 4, 522 / 4};
  EXPECT_TRUE(within(square, d.boxes[0])) << text(d);
  EXPECT_TRUE(
      within(d.boxes[0], Pixels{square.x0 - 2, square.y0 - 2, square.x1 + 2, square.y1 + 2}))
      << "more than the bite:" << text(d);
  expectSameAsWhole();
}

// The new scene slides in over the old one, which stands still: each frame redraws the
// part of the screen the new scene covers, and by its end every pixel was redrawn.
TEST_F(DamageNodesTest, ATransitionRedrawsWhatTheSceneSlidingInCovers) {
  h_->frames(1);
  drawn();
  Stage next;
  Director::instance().replaceScene(
      TransitionMoveIn::create(0.5f, makeScene(&next), TransitionMoveIn::From::Right));
  int redrawn_from = 192;
  for (int frame = 0; frame < 12; ++frame) {
    SCOPED_TRACE("frame " + std::to_string(frame));
    h_->frames(3);
    const DamageTracker::Damage d = drawn();
    ASSERT_FALSE(d.none());
    const auto* moving = dynamic_cast<TransitionMoveIn*>(Director::instance().getRunningScene());
    const int left = static_cast<int>(
        moving ? std::floor(moving->incoming()->getPositionX() / kUnitsPerPixel) : 0);
    if (d.whole) {
      redrawn_from = 0;
    } else {
      ASSERT_EQ(d.boxes.size(), 1u) << text(d);
      EXPECT_TRUE(within(Pixels{std::max(left, 0), 0, 192, 256}, d.boxes[0])) << text(d);
      redrawn_from = std::min(redrawn_from, d.boxes[0].x0);
    }
    expectSameAsWhole();
    if (!moving) break;
  }
  EXPECT_EQ(redrawn_from, 0) << "the whole screen was redrawn over the transition";
}

TEST_F(DamageNodesTest, AMessageBoxRedrawsWhatItCoversAndWhatItLeaves) {
  h_->frames(1);
  drawn();
  messageBox("Ready", "The burger is ready");
  const DamageTracker::Damage shown = drawn();
  EXPECT_FALSE(shown.none());
  expectSameAsWhole();
  EXPECT_TRUE(drawn().none()) << "a box that stands still";
}

}  // namespace
}  // namespace engine::test
