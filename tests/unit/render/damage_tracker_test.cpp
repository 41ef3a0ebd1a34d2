// Where a frame differs from the last one: each kind of change to a quad and the pixels it
// damages, boxes joined and capped, the damage since an older buffer, and frame plans that
// draw only the damage (under a scissor) or nothing at all.
#include "engine/render/damage_tracker.h"

#include <algorithm>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/assets/texture.h"
#include "engine/core/autorelease_pool.h"
#include "engine/core/ref_ptr.h"
#include "engine/render/change_recorder.h"
#include "tests/unit/render/plan_fixture.h"

namespace engine::test {
namespace {

using Pixels = DamageTracker::PixelBox;

// "x0,y0-x1,y1" per box, left to right, or "whole" or "none".
std::string boxes(const DamageTracker::Damage& d) {
  if (d.whole) return "whole";
  std::vector<Pixels> sorted = d.boxes;
  std::sort(sorted.begin(), sorted.end(), [](const Pixels& a, const Pixels& b) {
    return std::tie(a.x0, a.y0) < std::tie(b.x0, b.y0);
  });
  std::string out;
  for (const Pixels& b : sorted)
    out += (out.empty() ? "" : " ") + std::to_string(b.x0) + "," + std::to_string(b.y0) + "-" +
           std::to_string(b.x1) + "," + std::to_string(b.y1);
  return out.empty() ? "none" : out;
}

// An axis-aligned quad showing the whole of `image` (v = 0 at its top).
TrackedQuad rect(const void* owner, float x, float y, float w, float h, uintptr_t image = 1) {
  TrackedQuad q;
  rectCorners(x, y, w, h, Color4B{}, q.corners);
  q.image = image;
  q.blend = blend::NORMAL;
  q.owner = owner;
  return q;
}

// Frames of 100 x 100 pixels over a design of 100 x 100 units, unless a case says otherwise.
class DamageTrackerTest : public ::testing::Test {
 protected:
  // One frame, shown unless `shown` is false; its damage against the last.
  const DamageTracker::Damage& frame(const std::vector<TrackedQuad>& quads, int pixels = 100,
                                     float clear = 0, bool shown = true) {
    tracker_.beginFrame(pixels, pixels, Size(100, 100));
    const float rgba[4] = {clear, 0, 0, 1};
    tracker_.cleared(rgba);
    for (const TrackedQuad& q : quads) tracker_.add(q);
    const DamageTracker::Damage& d = tracker_.endFrame();
    if (shown) tracker_.shown();
    return d;
  }
  DamageTracker tracker_;
  // Owners: what nodes would be.
  const int background_ = 0, sprite_ = 0, other_ = 0;
};

// A background under a 20 x 20 sprite at (10, 10) and another one at (60, 60); each case
// changes the scene of the first frame and names the pixels the second frame damages.
TEST_F(DamageTrackerTest, EachKindOfChangeDamagesTheBoxesItCoveredAndCovers) {
  struct Case {
    const char* name;
    std::function<void(std::vector<TrackedQuad>&)> change;
    const char* damage;
  };
  constexpr size_t kSprite = 1, kOther = 2;
  const std::vector<Case> cases = {
      {"nothing", [](auto&) {}, "none"},
      {"moves", [](auto& f) { f[kSprite] = rect(f[kSprite].owner, 12, 30, 20, 20); },
       "10,10-32,50"},
      {"moves far", [](auto& f) { f[kSprite] = rect(f[kSprite].owner, 60, 10, 20, 20); },
       "10,10-30,30 60,10-80,30"},
      {"scales", [](auto& f) { f[kSprite] = rect(f[kSprite].owner, 5, 5, 30, 30); }, "5,5-35,35"},
      {"turns",
       [](auto& f) {
         // A quarter turn of a square about its centre: the same corners, turned.
         Vertex* c = f[kSprite].corners;
         const Vertex was[4] = {c[0], c[1], c[2], c[3]};
         for (int i = 0; i < 4; ++i) c[i].u = was[(i + 1) % 4].u, c[i].v = was[(i + 1) % 4].v;
       },
       "10,10-30,30"},
      {"another picture", [](auto& f) { f[kSprite].image = 7; }, "10,10-30,30"},
      {"new pixels of its picture", [](auto& f) { f[kSprite].version = 3; }, "10,10-30,30"},
      {"another frame of its sheet",
       [](auto& f) {
         for (Vertex& v : f[kSprite].corners) v.u = v.u / 2 + 0.5f;
       },
       "10,10-30,30"},
      {"colour",
       [](auto& f) {
         for (Vertex& v : f[kSprite].corners) v.color = Color4B{255, 0, 0, 255};
       },
       "10,10-30,30"},
      {"opacity",
       [](auto& f) {
         for (Vertex& v : f[kSprite].corners) v.color.a = 128;
       },
       "10,10-30,30"},
      {"blend",
       [](auto& f) {
         f[kSprite].blend = BlendFunc{blend::ONE, blend::ONE};
       },
       "10,10-30,30"},
      {"colour mask",
       [](auto& f) {
         f[kSprite].mask = ColorMask{false, false, false, true};
       },
       "10,10-30,30"},
      {"hidden", [](auto& f) { f.erase(f.begin() + kSprite); }, "10,10-30,30"},
      {"a child added", [](auto& f) { f.push_back(rect(&f, 40, 40, 10, 10)); }, "40,40-50,50"},
      {"moves over another", [](auto& f) { f[kOther] = rect(f[kOther].owner, 20, 20, 20, 20, 2); },
       "20,20-40,40 60,60-80,80"},
      // Apart, so the order shows nowhere.
      {"drawn in another order, apart", [](auto& f) { std::swap(f[kSprite], f[kOther]); }, "none"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tracker_.forget();
    std::vector<TrackedQuad> scene = {rect(&background_, 0, 0, 100, 100, 5),
                                      rect(&sprite_, 10, 10, 20, 20),
                                      rect(&other_, 60, 60, 20, 20, 2)};
    EXPECT_EQ(boxes(frame(scene)), "whole") << "a first frame";
    c.change(scene);
    EXPECT_EQ(boxes(frame(scene)), c.damage);
    EXPECT_EQ(boxes(frame(scene)), "none") << "the frame after, unchanged";
  }
}

TEST_F(DamageTrackerTest, QuadsThatSwapOrderAreDamagedWhereTheyOverlap) {
  std::vector<TrackedQuad> scene = {rect(&sprite_, 10, 10, 20, 20),
                                    rect(&other_, 20, 20, 20, 20, 2)};
  frame(scene);
  std::swap(scene[0], scene[1]);
  const DamageTracker::Damage& d = frame(scene);
  ASSERT_FALSE(d.none());
  bool holds = false;
  for (const Pixels& b : d.boxes) holds = holds || (b.x0 <= 20 && b.y0 <= 20 && b.x1 >= 30);
  EXPECT_TRUE(d.whole || holds) << boxes(d);
}

TEST_F(DamageTrackerTest, TheFrameItselfChangingDamagesItWhole) {
  const std::vector<TrackedQuad> scene = {rect(&sprite_, 10, 10, 20, 20)};
  frame(scene);
  EXPECT_EQ(boxes(frame(scene, 100, 0.5f)), "whole") << "another clear colour";
  EXPECT_EQ(boxes(frame(scene, 50, 0.5f)), "whole") << "another size of the screen";
  tracker_.forget();
  EXPECT_EQ(boxes(frame(scene, 50, 0.5f)), "whole") << "a frame not known any more";
  EXPECT_EQ(boxes(frame(scene, 50, 0.5f)), "none");
}

// The screen is 50 x 50 pixels for the 100 x 100 design: a unit box on odd units covers the
// pixels it touches.
TEST_F(DamageTrackerTest, BoxesCoverEveryPixelTheyTouch) {
  std::vector<TrackedQuad> scene = {rect(&sprite_, 11, 11, 9, 9)};
  frame(scene, 50);
  scene[0].image = 2;
  EXPECT_EQ(boxes(frame(scene, 50)), "5,5-10,10");
}

TEST_F(DamageTrackerTest, BoxesJoinWhereJoiningCostsLittleAndAreCapped) {
  struct Case {
    const char* name;
    std::vector<std::vector<float>> changed;  // x, y, w, h of quads that change colour
    const char* damage;
  };
  const std::vector<Case> cases = {
      {"far apart", {{0, 0, 10, 10}, {80, 80, 10, 10}}, "0,0-10,10 80,80-90,90"},
      {"side by side", {{0, 0, 10, 10}, {11, 0, 10, 10}}, "0,0-21,10"},
      {"overlapping", {{0, 0, 10, 10}, {5, 5, 10, 10}}, "0,0-15,15"},
      {"more than four far apart: the closest join",
       {{0, 0, 4, 4}, {30, 0, 4, 4}, {60, 0, 4, 4}, {0, 60, 4, 4}, {60, 60, 4, 4}, {90, 90, 4, 4}},
       nullptr},
      {"just under the share of the frame", {{0, 0, 90, 90}}, "0,0-90,90"},
      {"past the share of the frame", {{0, 0, 95, 95}}, "whole"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tracker_.forget();
    std::vector<TrackedQuad> scene;
    for (const auto& r : c.changed) scene.push_back(rect(&r, r[0], r[1], r[2], r[3]));
    frame(scene);
    for (TrackedQuad& q : scene) q.image = 9;
    const DamageTracker::Damage& d = frame(scene);
    if (c.damage) {
      EXPECT_EQ(boxes(d), c.damage);
      continue;
    }
    ASSERT_FALSE(d.whole);
    EXPECT_LE(d.boxes.size(), DamageTracker::kMaxBoxes);
    for (const auto& r : c.changed) {
      bool covered = false;
      for (const Pixels& b : d.boxes)
        covered =
            covered || (b.x0 <= r[0] && b.y0 <= r[1] && b.x1 >= r[0] + r[2] && b.y1 >= r[1] + r[3]);
      EXPECT_TRUE(covered) << r[0] << "," << r[1] << " in " << boxes(d);
    }
    for (size_t i = 0; i < d.boxes.size(); ++i)
      for (size_t k = i + 1; k < d.boxes.size(); ++k)
        EXPECT_FALSE(d.boxes[i].overlaps(d.boxes[k])) << boxes(d);
  }
}

// A target picture shown by a 40 x 40 quad at (10, 10) (v = 0 its top row).
TEST_F(DamageTrackerTest, WhatIsDrawnIntoATargetDamagesOnlyWhereTheQuadShowsIt) {
  constexpr uintptr_t kTarget = 42;
  TrackedQuad shown = rect(&sprite_, 10, 10, 40, 40, kTarget);
  shown.target = true;
  const std::vector<TrackedQuad> scene = {rect(&background_, 0, 0, 100, 100, 5), shown};
  frame(scene);
  EXPECT_EQ(boxes(frame(scene)), "none") << "nothing drawn into it";

  // The top left quarter of the picture: the quad's top left quarter on screen.
  tracker_.targetDrawn(kTarget, Box{0, 0, 0.5f, 0.5f});
  EXPECT_EQ(boxes(frame(scene)), "10,30-30,50");
  EXPECT_EQ(boxes(frame(scene)), "none") << "once shown, it is the last frame's";

  tracker_.targetDrawn(kTarget, Box{0.5f, 0.5f, 0.75f, 0.75f});
  tracker_.targetDrawn(kTarget, Box{0.75f, 0.75f, 1, 1});
  EXPECT_EQ(boxes(frame(scene)), "30,10-50,30") << "two draws, one box around them";

  tracker_.targetDrawn(kTarget, Box{-1, -1, 2, 2});
  EXPECT_EQ(boxes(frame(scene)), "10,10-50,50") << "beyond its edges: the quad";

  tracker_.targetDrawn(7, Box{0, 0, 1, 1});
  EXPECT_EQ(boxes(frame(scene)), "none") << "another target, not shown";

  tracker_.targetCleared(kTarget);
  EXPECT_EQ(boxes(frame(scene)), "10,10-50,50") << "cleared: all it shows";
}

TEST_F(DamageTrackerTest, ABufferOlderThanTheLastFrameGetsTheDamageOfTheFramesBetween) {
  std::vector<TrackedQuad> scene = {rect(&sprite_, 0, 0, 10, 10), rect(&other_, 80, 80, 10, 10)};
  frame(scene);
  scene[0].image = 2;
  frame(scene);
  scene[1].image = 2;
  frame(scene, 100, 0, false);  // asked of before it is shown, as a renderer does
  DamageTracker::Damage since;
  tracker_.sinceFrames(1, &since);
  EXPECT_EQ(boxes(since), "80,80-90,90");
  tracker_.sinceFrames(2, &since);
  EXPECT_EQ(boxes(since), "0,0-10,10 80,80-90,90");
  tracker_.sinceFrames(3, &since);
  EXPECT_EQ(boxes(since), "whole") << "the first frame was drawn whole";
  tracker_.sinceFrames(0, &since);
  EXPECT_EQ(boxes(since), "whole") << "an age not known";
  tracker_.sinceFrames(10, &since);
  EXPECT_EQ(boxes(since), "whole") << "older than the frames kept";
}

// Plans: a 100 x 100 screen, a background A and a sprite B of another picture.
class PartialPlanTest : public PlanTest {
 protected:
  std::string drawFrame(float sprite_x, int age) {
    planner_.setScreenAge(age);
    frame(100);
    planner_.clear(0, 0, 0, 1);
    quad(a_, 0, 0, 100, 100);
    quad(b_, sprite_x, 10, 20, 20);
    quad(b_, 70, 70, 20, 20);
    return endFrame();
  }
  PlanPicture a_ = picture('A', 100, 100), b_ = picture('B', 20, 20, 128);
};

TEST_F(PartialPlanTest, AFrameDrawsOnlyItsDamageUnderAScissorAndNothingWhenUnchanged) {
  EXPECT_EQ(drawFrame(10, 1), "An*1 Bn*2") << "nothing known before: whole";
  EXPECT_EQ(drawFrame(10, 1), "");
  EXPECT_EQ(planner_.drawCallsLastFrame(), 0);
  EXPECT_FALSE(planner_.lastFrameDrawn());
  EXPECT_FALSE(planner_.lastFrameChanged());

  drawFrame(14, 1);
  EXPECT_EQ(planner_.drawCallsLastFrame(), 2) << "the background and the moved sprite";
  EXPECT_TRUE(planner_.lastFrameChanged());
  EXPECT_EQ(boxes(planner_.redrawnLastFrame()), "10,10-34,30");
  // Each quad as in a whole frame, only those over the box (the second sprite is not).
  drawFrame(10, 1);
  // Pixels: the background's and the sprite's area within the box, not the frame's.
  EXPECT_EQ(planner_.pixelsLastFrame(), 24 * 20 + 20 * 20);

  EXPECT_EQ(drawFrame(14, 0), "An*1 Bn*2") << "a buffer not known: whole";
  EXPECT_EQ(drawFrame(14, 0), "") << "unchanged: nothing, whatever the buffer";
  EXPECT_EQ(drawFrame(18, -1), "An*1 Bn*2") << "no age given: whole";
  planner_.setPartialRedraws(false);
  EXPECT_EQ(drawFrame(18, 1), "An*1 Bn*2") << "partial redraws off";
  EXPECT_EQ(planner_.pixelsLastFrame(), 100 * 100 + 2 * 20 * 20);
}

TEST_F(PartialPlanTest, TheScissorAndTheClearKeepToTheDamagedBox) {
  // Without the background the clear is not hidden.
  for (float x : {10.f, 14.f}) {
    planner_.setScreenAge(1);
    frame(100);
    planner_.clear(0, 0, 0, 1);
    quad(b_, x, 10, 20, 20);
    quad(b_, 70, 70, 20, 20);
    planner_.endFrame();
    if (x == 10) {
      EXPECT_EQ(steps(), "[S] clear:S Bn*2");
    }
  }
  EXPECT_EQ(steps(), "[S] {10,10 24x20} clear:S Bn*1 {}");
}

// Frames looked at without drawing: a 100 x 100 screen showing a 64 x 64 render target's
// picture, which is drawn into between frames as a game draws into it.
TEST(ChangeRecorderTest, FramesChangeWhereTheirQuadsOrTheTargetsTheyShowChange) {
  ChangeRecorder recorder;
  RefPtr<Texture> target(Texture::createFromImage(Image(64, 64), "target"));
  target->is_render_target = true;
  RefPtr<Texture> other(Texture::createFromImage(Image(8, 8), "other"));
  other->is_render_target = true;
  AutoreleasePool::instance().drain();  // the pointers above hold them
  float x = 10;
  auto frame = [&] {
    recorder.beginFrame(100, 100, Size(100, 100));
    recorder.clear(0, 0, 0, 1);
    Vertex c[4];
    rectCorners(x, 10, 64, 64, Color4B{}, c);
    recorder.drawQuad(c, target.get(), blend::NORMAL, &recorder);
    recorder.endFrame();
    return recorder.lastFrameChanged();
  };
  auto drawInto = [&](Texture* t) {
    ASSERT_TRUE(recorder.pushTarget(t));
    Vertex c[4];
    rectCorners(2, 2, 4, 4, Color4B{}, c);
    recorder.drawQuad(c, other.get(), blend::NORMAL);
    recorder.popTarget();
  };
  EXPECT_TRUE(frame()) << "a first frame";
  EXPECT_FALSE(frame());
  x = 12;
  EXPECT_TRUE(frame()) << "moved";
  EXPECT_FALSE(frame());
  drawInto(target.get());
  EXPECT_TRUE(frame()) << "drawn into the target shown";
  EXPECT_FALSE(frame());
  drawInto(other.get());
  EXPECT_FALSE(frame()) << "drawn into a target not shown";
  ASSERT_TRUE(recorder.pushTarget(target.get()));
  recorder.clear(1, 1, 1, 1);
  recorder.popTarget();
  EXPECT_TRUE(frame()) << "the target shown cleared";
  EXPECT_TRUE(recorder.readTarget().empty());
}

}  // namespace
}  // namespace engine::test
