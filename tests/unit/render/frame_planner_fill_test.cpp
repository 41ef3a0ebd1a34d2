// The frame planner's savings of fill, without GL: quads that cannot change a pixel dropped,
// what opaque quads hide cut out of the quads under them, large pictures drawn as their
// pieces, clears sent only when needed, and what is known of render targets' alpha. Steps
// read as PlanTest says.
#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "engine/render/frame_planner.h"
#include "tests/unit/render/plan_fixture.h"

namespace engine::test {
namespace {

using FramePlannerFillTest = PlanTest;
using Kind = AlphaCover::Kind;

constexpr ColorMask kAlphaOnly{false, false, false, true};
constexpr BlendFunc kBite{blend::ZERO, blend::ONE_MINUS_SRC_ALPHA};

// The corners of a w x h rectangle centred on (cx, cy), turned by `degrees`.
void turned(float cx, float cy, float w, float h, float degrees, Color4B color, Vertex out[4]) {
  const float a = degrees * std::numbers::pi_v<float> / 180, cs = std::cos(a), sn = std::sin(a);
  const float local[4][2] = {{-w / 2, -h / 2}, {w / 2, -h / 2}, {-w / 2, h / 2}, {w / 2, h / 2}};
  const float uv[4][2] = {{0, 1}, {1, 1}, {0, 0}, {1, 0}};
  for (int i = 0; i < 4; ++i)
    out[i] = {cx + local[i][0] * cs - local[i][1] * sn, cy + local[i][0] * sn + local[i][1] * cs,
              uv[i][0], uv[i][1], color};
}

float areaOf(const std::vector<PlannedRun>& runs, char image) {
  float sum = 0;
  for (const PlannedRun& r : runs)
    if (r.image == image) sum += r.area();
  return sum;
}

size_t quadsOf(const std::vector<PlannedRun>& runs, char image) {
  size_t n = 0;
  for (const PlannedRun& r : runs)
    if (r.image == image) n += r.boxes.size();
  return n;
}

// A quad that cannot change a pixel plans nothing: one with no alpha under "over", and every
// quad (and the clear) under an opaque untinted quad over the whole target. A and C are
// opaque pictures, G glass, in a 16 x 16 frame cleared first.
TEST_F(FramePlannerFillTest, QuadsThatCannotShowAreDropped) {
  const PlanPicture a = picture('A', 2, 2), c = picture('C', 2, 2), g = picture('G', 2, 2, 128);
  struct Case {
    const char* name;
    std::function<void()> draw;
    const char* steps;
  };
  const Case cases[] = {
      {"no alpha under over",
       [&] {
         quad(a, 0, 0, 16, 16, blend::NORMAL, {255, 255, 255, 0});
       },
       "[S] clear:S"},
      {"no alpha at three corners",
       [&] {
         Vertex v[4];
         rectCorners(0, 0, 16, 16, {255, 255, 255, 0}, v);
         v[3].color.a = 1;
         quad(a, v);
       },
       "[S] clear:S At*1"},
      {"no alpha but added",
       [&] {
         quad(a, 0, 0, 16, 16, {blend::ONE, blend::ONE}, {255, 255, 255, 0});
       },
       "[S] clear:S A+t*1"},
      {"everything under a cover of the target, the clear too",
       [&] {
         quad(a, 0, 0, 8, 8);
         quad(g, 4, 4, 8, 8);
         quad(c, -1, -1, 18, 18);
       },
       "[S] C*1"},
      {"under a cover one pixel short",
       [&] {
         quad(a, 0, 0, 8, 8);
         quad(g, 4, 4, 8, 8);
         quad(c, 1, 0, 15, 16);
       },
       "[S] clear:S A*1 G*1 C*1"},
      {"under a tinted cover",
       [&] {
         quad(a, 0, 0, 8, 8);
         quad(c, 0, 0, 16, 16, blend::NORMAL, {255, 255, 255, 254});
       },
       "[S] clear:S A*1 Ct*1"},
      {"under a cover with alpha writes only",
       [&] {
         quad(a, 0, 0, 8, 8);
         planner_.setColorMask(kAlphaOnly);
         quad(c, 0, 0, 16, 16);
         planner_.setColorMask({});
       },
       "[S] clear:S A*1 Cm*1"},
      {"under a cover of glass",
       [&] {
         quad(a, 0, 0, 8, 8);
         quad(g, -1, -1, 18, 18);
       },
       "[S] clear:S A*1 G*1"},
      {"under a turned cover of the whole target",
       [&] {
         quad(a, 0, 0, 8, 8);
         Vertex v[4];
         turned(8, 8, 40, 40, 45, {}, v);
         quad(c, v);
       },
       "[S] clear:S A*1 C*1"},
      {"in a render target under a cover of it",
       [&] {
         push('T', 16, 16);
         planner_.clear(0, 0, 0, 0);
         quad(a, 0, 0, 8, 8);
         quad(c, 0, 0, 16, 16);
         planner_.popTarget();
       },
       "[S] [T] C*1 [S] clear:S"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    frame(16);
    planner_.clear(0, 0, 0, 1);
    k.draw();
    planner_.endFrame();
    EXPECT_EQ(steps(), k.steps);
  }
}

// An opaque quad over the middle of an opaque floor leaves four parts of the floor to draw;
// over a quad it covers wholly it leaves none; a blended, turned or small one cuts nothing,
// and a floor of several colours is not cut. The parts show exactly what the top quad leaves
// showing. A 200 x 200 floor at (20, 20) of a 320 x 320 frame.
TEST_F(FramePlannerFillTest, AnOpaqueQuadCutsWhatItHidesOutOfTheQuadsUnderIt) {
  const PlanPicture floor = picture('A', 200, 200), lid = picture('B', 100, 100);
  const PlanPicture glass = picture('G', 100, 100, 200);
  const Color4B grey{200, 200, 200, 255};
  struct Cut {
    const char* name;
    const PlanPicture* top;
    float x, y, w, h, degrees;
    Color4B top_color, floor_color;
    bool floor_shaded;  // its corners of different colours
    size_t quads;
    bool cuts;
  };
  const Cut cuts[] = {
      {"opaque in the middle", &lid, 70, 70, 100, 100, 0, {}, {}, false, 5, true},
      {"opaque over a corner", &lid, 150, 150, 100, 100, 0, {}, {}, false, 3, true},
      {"opaque over it all", &lid, 10, 10, 230, 230, 0, {}, {}, false, 1, true},
      {"half transparent", &glass, 70, 70, 100, 100, 0, {}, {}, false, 2, false},
      {"opaque but turned", &lid, 70, 70, 100, 100, 20, {}, {}, false, 2, false},
      {"opaque but tinted", &lid, 70, 70, 100, 100, 0, grey, {}, false, 2, false},
      {"opaque but small", &lid, 70, 70, 60, 60, 0, {}, {}, false, 2, false},
      {"over a floor tinted in one colour", &lid, 70, 70, 100, 100, 0, {}, grey, false, 5, true},
      {"over a shaded floor", &lid, 70, 70, 100, 100, 0, {}, grey, true, 2, false},
  };
  for (const Cut& c : cuts) {
    SCOPED_TRACE(c.name);
    frame(320);
    Vertex under[4];
    rectCorners(20, 20, 200, 200, c.floor_color, under);
    if (c.floor_shaded) under[3].color = Color4B{190, 190, 190, 255};
    quad(floor, under);
    Vertex top[4];
    turned(c.x + c.w / 2, c.y + c.h / 2, c.w, c.h, c.degrees, c.top_color, top);
    quad(*c.top, top);
    const std::vector<PlannedRun> runs = endFrameRuns();
    EXPECT_EQ(quadsOf(runs, 'A') + quadsOf(runs, c.top->letter), c.quads);

    const Box lid_box = boxOf(top), floor_box{20, 20, 220, 220};
    const Box hidden{
        std::max(floor_box.min_x, lid_box.min_x), std::max(floor_box.min_y, lid_box.min_y),
        std::min(floor_box.max_x, lid_box.max_x), std::min(floor_box.max_y, lid_box.max_y)};
    EXPECT_FLOAT_EQ(areaOf(runs, 'A'), floor_box.area() - (c.cuts ? hidden.area() : 0));
    if (!c.cuts) continue;
    for (const PlannedRun& r : runs) {
      if (r.image != 'A') continue;
      for (const Box& b : r.boxes) EXPECT_FALSE(b.overlaps(lid_box));
    }
  }
}

// A large quad of a picture with transparent margins and an opaque body is drawn as the
// pieces with something to draw, the opaque one first; what stays whole is a quad too small
// for pieces to pay, or one whose pieces could not be cut along its edges. R is 256 x 256:
// an empty border of cells, partial cells round an opaque 128 x 128 body, five pieces.
TEST_F(FramePlannerFillTest, LargePicturesAreDrawnAsThePiecesWithSomethingToDraw) {
  std::vector<Kind> kinds(64, AlphaCover::kEmpty);
  for (int row = 1; row <= 6; ++row)
    for (int col = 1; col <= 6; ++col)
      kinds[static_cast<size_t>(row * 8 + col)] =
          row >= 2 && row <= 5 && col >= 2 && col <= 5 ? AlphaCover::kOpaque : AlphaCover::kPartial;
  const PlanPicture r = picture('R', 256, 256, kinds);
  ASSERT_EQ(r.source.cover->pieces().size(), 5u);
  struct Case {
    const char* name;
    int frame;
    float cx, cy, size, degrees;
    Color4B color;
    bool shaded, quarter;
    BlendFunc blend;
    const char* runs;
  };
  const Color4B orange{255, 128, 64, 255};
  const Case cases[] = {
      {"at its size", 320, 160, 160, 256, 0, {}, false, false, blend::NORMAL, "Rn*5"},
      {"too small to be worth pieces", 320, 60, 60, 100, 0, {}, false, false, blend::NORMAL, "R*1"},
      {"scaled up, its body unblended",
       640,
       320,
       320,
       640,
       0,
       {},
       false,
       false,
       blend::NORMAL,
       "R=*1 R*4"},
      {"turned by 30 degrees", 320, 160, 160, 256, 30, {}, false, false, blend::NORMAL, "R*5"},
      {"turned a quarter round in its picture",
       320,
       160,
       160,
       256,
       0,
       {},
       false,
       true,
       blend::NORMAL,
       "R*1"},
      {"tinted in one colour", 320, 160, 160, 256, 0, orange, false, false, blend::NORMAL, "Rtn*5"},
      {"in two colours", 320, 160, 160, 256, 0, orange, true, false, blend::NORMAL, "Rtn*1"},
      {"under another blend",
       320,
       160,
       160,
       256,
       0,
       {},
       false,
       false,
       {blend::ONE, blend::ONE},
       "R+n*1"},
      {"mostly off the frame: the pieces outside go",
       320,
       328,
       328,
       256,
       0,
       {},
       false,
       false,
       blend::NORMAL,
       "Rn*3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    frame(c.frame);
    Vertex v[4];
    turned(c.cx, c.cy, c.size, c.size, c.degrees, c.color, v);
    if (c.shaded) v[3].color = Color4B{250, 128, 64, 255};
    if (c.quarter) {
      v[0].u = 0, v[0].v = 0, v[1].u = 0, v[1].v = 1;
      v[2].u = 1, v[2].v = 0, v[3].u = 1, v[3].v = 1;
    }
    quad(r, v, c.blend);
    planner_.endFrame();
    EXPECT_EQ(draws(), c.runs);
  }

  // The pieces leave out exactly the empty cells: 28 of the 64 cells of 32 x 32.
  frame(320);
  quad(r, 32, 32, 256, 256);
  EXPECT_FLOAT_EQ(areaOf(endFrameRuns(), 'R'), 36 * 32 * 32);
}

// A clear waits: it goes before the first quad drawn into its target, when the target is read
// (flush) or its picture drawn elsewhere, or at the end of the frame; an opaque untinted quad
// over the whole target before anything else is drawn there makes it useless, and it is never
// sent. A 64 x 64 frame; B opaque, G glass; T a render target of 32 x 32.
TEST_F(FramePlannerFillTest, AClearIsSentOnlyWhenSomethingNeedsIt) {
  const PlanPicture b = picture('B', 2, 2), g = picture('G', 2, 2, 128);
  const PlanPicture t = targetPicture('T', 32, 32);
  struct Case {
    const char* name;
    std::function<void()> draw;
    const char* steps;
  };
  const Case cases[] = {
      {"nothing drawn: at the end of the frame", [&] { planner_.clear(1, 0, 0, 1); },
       "[S] clear:S"},
      {"before the first quad",
       [&] {
         planner_.clear(1, 0, 0, 1);
         quad(b, 16, 16, 32, 32);
       },
       "[S] clear:S B*1"},
      {"covered",
       [&] {
         planner_.clear(1, 0, 0, 1);
         quad(b, 0, 0, 64, 64);
       },
       "[S] B*1"},
      {"covered after other quads",
       [&] {
         planner_.clear(1, 0, 0, 1);
         quad(g, 30, 30, 4, 4);
         quad(b, -2, -2, 70, 70);
       },
       "[S] B*1"},
      {"drawn, then cleared: the drawing goes",
       [&] {
         quad(g, 0, 0, 64, 64);
         planner_.clear(1, 0, 0, 1);
       },
       "[S] clear:S"},
      {"a target's clear waits until its picture is drawn",
       [&] {
         push('T', 32, 32);
         planner_.clear(0, 1, 0, 1);
         planner_.popTarget();
         quad(t, 0, 0, 32, 32);
       },
       "[S] [T] [S] clear:T Tn*1"},
      {"a target's clear goes when it is read",
       [&] {
         push('T', 32, 32);
         planner_.clear(0, 1, 0, 1);
         planner_.flush();
         planner_.popTarget();
       },
       "[S] [T] clear:T [S]"},
      {"a target's clear is dropped by a cover of it",
       [&] {
         push('T', 32, 32);
         planner_.clear(0, 1, 0, 1);
         quad(b, 0, 0, 32, 32);
         planner_.popTarget();
       },
       "[S] [T] B*1 [S]"},
      {"a gone target's clear is never sent",
       [&] {
         push('T', 32, 32);
         planner_.clear(0, 1, 0, 1);
         planner_.popTarget();
         planner_.forget(t.source.image, PlanTest::kTargetT);
       },
       "[S] [T] [S]"},
      {"each target's clear before its own quads",
       [&] {
         planner_.clear(1, 0, 0, 1);
         push('T', 32, 32);
         planner_.clear(0, 1, 0, 1);
         quad(b, 16, 16, 8, 8);
         planner_.popTarget();
         quad(g, 0, 0, 8, 8);
       },
       "[S] [T] clear:T B*1 [S] clear:S G*1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    frame(64);
    c.draw();
    planner_.endFrame();
    EXPECT_EQ(steps(), c.steps);
    int sent = 0;
    for (size_t at = 0; (at = std::string(c.steps).find("clear:", at)) != std::string::npos; ++at)
      ++sent;
    EXPECT_EQ(planner_.clearsThisFrame(), sent);
  }

  // Cleared twice: the last colour goes, once.
  frame(64);
  planner_.clear(1, 0, 0, 1);
  planner_.clear(0, 0, 1, 0.5f);
  planner_.endFrame();
  int clears = 0;
  for (const PlanStep& s : planner_.plan().steps) {
    if (s.kind != PlanStep::kClear) continue;
    ++clears;
    EXPECT_EQ(std::vector<float>(s.rgba, s.rgba + 4), (std::vector<float>{0, 0, 1, 0.5f}));
  }
  EXPECT_EQ(clears, 1);
  planner_.plan().clear();
}

// What is drawn into a render target keeps what is known of its alpha: cleared opaque, it
// stays opaque under "over"; a quad that may lower alpha (a bite, writing alpha only) makes
// the cells round it unknown. Drawn elsewhere, its opaque cells are opaque pieces that hide
// what is under them. T is 256 x 256, drawn over a floor A of its size on a 320 x 320 frame.
TEST_F(FramePlannerFillTest, ARenderTargetsKnownOpaqueCellsAreDrawnAsOpaquePieces) {
  const PlanPicture floor = picture('A', 256, 256), glass = picture('G', 40, 40, 128);
  const PlanPicture t = targetPicture('T', 256, 256);
  const float kWhole = 256 * 256;
  // The bite lowers alpha on cells 2..4 across and down: one pixel round it counts, which
  // reaches the cells left of it and above it.
  const float kBitten = 96 * 96;
  struct Case {
    const char* name;
    float clear_alpha;
    bool bitten, bite_keeps_alpha, content, cleared_after, forgotten;
    size_t target_quads;
    bool unblended;    // the target's picture drawn whole without blending
    float floor_area;  // of the floor left to draw
  };
  const Case cases[] = {
      {"cleared opaque: unblended whole, the floor hidden", 1, false, false, false, false, false, 1,
       true, 0},
      {"drawn over under over: still opaque", 1, false, false, true, false, false, 1, true, 0},
      {"bitten: pieces, the floor drawn only under the bite", 1, true, false, false, false, false,
       5, false, kBitten},
      {"bitten with alpha writes off: still opaque", 1, true, true, false, false, false, 1, true,
       0},
      {"bitten, then cleared opaque", 1, true, false, false, true, false, 1, true, 0},
      {"cleared half transparent: nothing opaque, drawn whole", 0.5f, true, false, false, false,
       false, 1, false, kWhole},
      {"forgotten: nothing known, drawn whole", 1, false, false, false, false, true, 1, false,
       kWhole},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    frame(320);
    push('T', 256, 256);
    planner_.clear(0.2f, 0.4f, 0.6f, c.clear_alpha);
    if (c.content) quad(glass, 96, 120, 40, 40);
    if (c.bitten) {
      planner_.setColorMask(c.bite_keeps_alpha ? ColorMask{true, true, true, false} : kAlphaOnly);
      quad(glass, 96, 120, 40, 40, kBite);
      planner_.setColorMask({});
    }
    if (c.cleared_after) planner_.clear(0, 0, 0, 1);
    EXPECT_EQ(quad(t, 0, 0, 256, 256), FramePlanner::Queued::kIntoItself);
    planner_.popTarget();
    if (c.forgotten) planner_.forget(t.source.image, kTargetT);
    quad(floor, 30, 30, 256, 256);
    EXPECT_EQ(quad(t, 30, 30, 256, 256), FramePlanner::Queued::kQueued);
    const std::vector<PlannedRun> runs = endFrameRuns();

    EXPECT_EQ(quadsOf(runs, 'T'), c.target_quads);
    EXPECT_FLOAT_EQ(areaOf(runs, 'T'), kWhole);
    EXPECT_FLOAT_EQ(areaOf(runs, 'A'), c.floor_area);
    for (const PlannedRun& r : runs) {
      if (r.image != 'T' || c.target_quads != 1) continue;
      EXPECT_EQ(r.state.blend == (BlendFunc{blend::ONE, blend::ZERO}), c.unblended);
    }
  }
}

// The eating view: a picture of the whole screen in a render target, cleared opaque and bitten
// in places, over the background and the plate of a page, with a label and a button of the
// same page over it. Only the bitten cells are drawn blended (over the background under them);
// the rest of the picture stays unblended, and the frame still takes at most three draw calls.
TEST_F(FramePlannerFillTest, OnlyTheBittenCellsOfAPictureOverTheBackgroundAreBlended) {
  constexpr int kW = 768, kH = 1024, kCell = AlphaCover::kCell;
  const PlanPicture background = inPage('B', 'P', 2048, {0, 0, kW, kH});
  const PlanPicture plate = inPage('L', 'P', 2048, {800, 0, 540, 200}, 128);
  const PlanPicture label = inPage('l', 'P', 2048, {800, 300, 300, 60}, 128);
  const PlanPicture button = inPage('b', 'P', 2048, {800, 400, 100, 100}, 128);
  const PlanPicture t = targetPicture('T', kW, kH);
  // Bites of n x n cells from cell (col, row), rows from the top: the box stays inside those
  // cells by more than the pixel beside it that a linear sample reads.
  struct Bite {
    int col, row, n;
  };
  const std::vector<std::vector<Bite>> games = {
      {{4, 10, 3}},
      {{4, 10, 3}, {14, 16, 3}},
      {{4, 10, 3}, {14, 16, 3}, {9, 13, 2}, {18, 8, 4}, {2, 20, 2}},
  };
  for (const std::vector<Bite>& bites : games) {
    SCOPED_TRACE(testing::Message() << bites.size() << " bites");
    frame(kW, kH, Size(kW, kH));
    push('T', kW, kH);
    planner_.clear(0.2f, 0.4f, 0.6f, 1);
    float bitten = 0;
    planner_.setColorMask(kAlphaOnly);
    for (const Bite& b : bites) {
      const float x = static_cast<float>(b.col * kCell + 2);
      const float y = static_cast<float>(kH - (b.row + b.n) * kCell + 2);
      const float side = static_cast<float>(b.n * kCell - 4);
      quad(label, x, y, side, side, kBite);
      bitten += static_cast<float>(b.n * b.n * kCell * kCell);
    }
    planner_.setColorMask({});
    planner_.popTarget();
    endFrame();  // the bites are stamped as touches come, before the frame is drawn
    frame(kW, kH, Size(kW, kH));
    quad(background, 0, 0, kW, kH);
    quad(plate, 100, 200, 540, 200);
    quad(t, 0, 0, kW, kH);
    quad(label, 230, 950, 300, 60);
    quad(button, 20, 20, 100, 100);
    const std::vector<PlannedRun> runs = endFrameRuns();

    EXPECT_LE(runs.size(), 3u);
    float blended = 0, unblended = 0;
    for (const PlannedRun& r : runs)
      if (r.image == 'T')
        (r.state.blend == (BlendFunc{blend::ONE, blend::ZERO}) ? unblended : blended) += r.area();
    EXPECT_FLOAT_EQ(blended, bitten);
    EXPECT_FLOAT_EQ(unblended, static_cast<float>(kW * kH) - bitten);
    // Of the background and the plate, only what lies under the bites is drawn.
    const Box above[] = {{230, 950, 530, 1010}, {20, 20, 120, 120}};
    for (const PlannedRun& r : runs) {
      if (r.image != 'P') continue;
      for (const Box& q : r.boxes) {
        const auto inside = [&q](const Box& b) {
          return q.min_x >= b.min_x && q.min_y >= b.min_y && q.max_x <= b.max_x &&
                 q.max_y <= b.max_y;
        };
        const bool under_a_bite = std::any_of(bites.begin(), bites.end(), [&](const Bite& b) {
          return inside(Box{
              static_cast<float>(b.col * kCell), static_cast<float>(kH - (b.row + b.n) * kCell),
              static_cast<float>((b.col + b.n) * kCell), static_cast<float>(kH - b.row * kCell)});
        });
        EXPECT_TRUE(under_a_bite || std::any_of(std::begin(above), std::end(above), inside))
            << q.min_x << "," << q.min_y << " " << q.max_x << "," << q.max_y;
      }
    }
  }
}

}  // namespace
}  // namespace engine::test
