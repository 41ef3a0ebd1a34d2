// The frame planner's runs, without GL: which quads share a draw call, in which state, and
// which runs are joined when a frame would take more than three calls. Steps read as
// PlanTest says: "A=n*3" is three quads of picture A, unblended, sampled nearest.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/frame_planner.h"
#include "tests/unit/render/plan_fixture.h"

namespace engine::test {
namespace {

using FramePlannerRunsTest = PlanTest;

constexpr BlendFunc kAdd{blend::ONE, blend::ONE};
constexpr ColorMask kAlphaOnly{false, false, false, true};

// Each letter is one 4 x 4 quad at the origin of a 16 x 16 frame: A and B are two opaque
// pictures of 2 x 2, F flat colour, + an additive quad of picture A, m switches the colour
// mask to alpha-only writes, M back to all channels.
TEST_F(FramePlannerRunsTest, RunsBreakExactlyWhereImageBlendOrMaskChange) {
  const PlanPicture a = picture('A', 2, 2), b = picture('B', 2, 2), f = flat();
  struct Case {
    const char* name;
    std::string quads;
    const char* runs;
  };
  const Case cases[] = {
      {"50 quads of one picture", std::string(50, 'A'), "A*50"},
      {"two pictures alternating", "ABABABABAB", "A*1 B*1 A*1 B*1 A*1 B*1 A*1 B*1 A*1 B*1"},
      {"two pictures in two runs", "AAAAABBBBB", "A*5 B*5"},
      {"flat colour batches like a picture", "FFFFF", "Fn*5"},
      {"flat colour between pictures", "AAFFAA", "A*2 Fn*2 A*2"},
      {"a blend change splits the run", "AAAAA+++++AAAAA", "A*5 A+*5 A*5"},
      {"a mask change splits the run", "AAAmAAAMAAA", "A*3 Am*3 A*3"},
      {"a mask set twice is one change", "AAmmAAMMAA", "A*2 Am*2 A*2"},
      {"nothing drawn", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    frame(16);
    for (char q : c.quads) {
      if (q == 'm') planner_.setColorMask(kAlphaOnly);
      if (q == 'M') planner_.setColorMask(ColorMask{});
      if (q == 'A' || q == 'B' || q == 'F') quad(q == 'A' ? a : q == 'B' ? b : f, 0, 0, 4, 4);
      if (q == '+') quad(a, 0, 0, 4, 4, kAdd);
    }
    EXPECT_EQ(endFrame(), c.runs);
    const std::string runs = c.runs;
    const auto calls = runs.empty() ? 0 : std::count(runs.begin(), runs.end(), ' ') + 1;
    EXPECT_EQ(planner_.drawCallsLastFrame(), calls);
  }
}

// Quads are x, y, w, h in a 16 x 16 frame; A and B are two opaque pictures of 2 x 2.
TEST_F(FramePlannerRunsTest, QuadsOutsideTheTargetAreDroppedAndApartOnesShareARun) {
  const PlanPicture a = picture('A', 2, 2), b = picture('B', 2, 2);
  struct Placed {
    char picture;
    float x, y, w, h;
  };
  struct Case {
    const char* name;
    std::vector<Placed> quads;
    const char* runs;
  };
  const Case cases[] = {
      {"left of the frame", {{'A', -5, 2, 5, 5}}, ""},
      {"above the frame", {{'A', 2, 16, 5, 5}}, ""},
      {"far away", {{'A', 20000, 20000, 5, 5}}, ""},
      {"one pixel inside", {{'A', -4, -4, 5, 5}}, "A*1"},
      {"covering the frame", {{'A', -10, -10, 40, 40}}, "A*1"},
      {"alternating, apart",
       {{'A', 0, 0, 4, 4}, {'B', 6, 0, 4, 4}, {'A', 0, 6, 4, 4}, {'B', 6, 6, 4, 4}},
       "A*2 B*2"},
      // The last B goes over the first A: the B run is drawn after the A run anyway.
      {"alternating, the last on the first",
       {{'A', 0, 0, 4, 4}, {'B', 6, 0, 4, 4}, {'A', 0, 6, 4, 4}, {'B', 1, 1, 4, 4}},
       "A*2 B*2"},
      {"alternating, the last A on the B",
       {{'A', 0, 0, 4, 4}, {'B', 6, 0, 4, 4}, {'A', 7, 1, 4, 4}},
       "A*1 B*1 A*1"},
      // Quads that only touch share no pixel: a pixel centre on their common edge goes to
      // one side only.
      {"alternating, touching",
       {{'A', 0, 0, 4, 4}, {'B', 4, 0, 4, 4}, {'A', 8, 0, 4, 4}},
       "A*2 B*1"},
      {"alternating, piled up",
       {{'A', 0, 0, 4, 4}, {'B', 1, 1, 4, 4}, {'A', 2, 2, 4, 4}},
       "A*1 B*1 A*1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    frame(16);
    for (const Placed& q : c.quads) quad(q.picture == 'A' ? a : b, q.x, q.y, q.w, q.h);
    EXPECT_EQ(endFrame(), c.runs);
  }
}

// 50 sprites of one picture (4 x 4, drawn one to one) on a 64 x 64 frame, ten to a row. A run
// breaks where the picture or the blend function changes, and a sprite after the break joins
// the earlier run again when it overlaps nothing drawn in between (spread out: 6 units apart;
// piled up: 1 unit apart).
TEST_F(FramePlannerRunsTest, SpritesSharingAPictureBatch) {
  const PlanPicture shared = picture('A', 4, 4), other = picture('B', 4, 4);
  struct Case {
    const char* name;
    int odd_index;  // -1: none
    bool other_picture, other_blend;
    float spacing;
    const char* runs;
  };
  const Case cases[] = {
      {"one picture", -1, false, false, 6, "An*50"},
      {"another picture in the middle, spread out", 25, true, false, 6, "An*49 Bn*1"},
      {"another picture in the middle, piled up", 25, true, false, 1, "An*25 Bn*1 An*24"},
      {"another picture last", 49, true, false, 6, "An*49 Bn*1"},
      {"another blend in the middle, spread out", 25, false, true, 6, "An*49 A~n*1"},
      {"another blend in the middle, piled up", 25, false, true, 1, "An*25 A~n*1 An*24"},
      {"another blend first", 0, false, true, 6, "A~n*1 An*49"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    frame(64);
    for (int i = 0; i < 50; ++i) {
      const bool odd = i == c.odd_index;
      const float x = 4 + static_cast<float>(i % 10) * c.spacing;
      const float y = 4 + static_cast<float>(i / 10) * c.spacing;
      quad(
          odd && c.other_picture ? other : shared, x - 2, y - 2, 4, 4,
          odd && c.other_blend ? BlendFunc{blend::ONE, blend::ONE_MINUS_SRC_ALPHA} : blend::NORMAL);
    }
    EXPECT_EQ(endFrame(), c.runs);
  }
}

// An untinted quad is drawn by the texture-only program, a large opaque untinted one also
// without blending; a quad takes the cheapest state that a run it may join has, and a quad
// that needs another state starts its own run. O is an opaque picture, G one with alpha,
// both of 2 x 2, in a 512 x 512 frame.
TEST_F(FramePlannerRunsTest, UntintedAndOpaqueQuadsTakeTheCheaperStatesWhereTheyMayBatch) {
  const PlanPicture o = picture('O', 2, 2), g = picture('G', 2, 2, 128), f = flat();
  const Color4B half_black{0, 0, 0, 128}, nearly{255, 255, 255, 254}, red{255, 0, 0, 255};
  struct Placed {
    const PlanPicture* picture;
    float x, y, size;
    Color4B color;
    BlendFunc blend;
  };
  struct Case {
    const char* name;
    std::vector<Placed> quads;
    const char* runs;
  };
  const Case cases[] = {
      {"large, untinted and opaque: unblended", {{&o, 0, 0, 300, {}, blend::NORMAL}}, "O=*1"},
      {"small, untinted and opaque: blended, untinted",
       {{&o, 0, 0, 100, {}, blend::NORMAL}},
       "O*1"},
      {"large but tinted", {{&o, 0, 0, 300, nearly, blend::NORMAL}}, "Ot*1"},
      {"large but with alpha", {{&g, 0, 0, 300, {}, blend::NORMAL}}, "G*1"},
      {"large but added", {{&o, 0, 0, 300, {}, kAdd}}, "O+*1"},
      {"a tinted quad over an unblended one: its own run",
       {{&o, 0, 0, 300, {}, blend::NORMAL}, {&o, 0, 0, 50, half_black, blend::NORMAL}},
       "O=*1 Ot*1"},
      {"a tinted quad over an untinted one: its own run",
       {{&o, 0, 0, 100, {}, blend::NORMAL}, {&o, 0, 0, 50, half_black, blend::NORMAL}},
       "O*1 Ot*1"},
      {"tinted over tinted: one run",
       {{&o, 0, 0, 300, nearly, blend::NORMAL}, {&o, 0, 0, 50, half_black, blend::NORMAL}},
       "Ot*2"},
      {"an untinted quad after a tinted one joins its run",
       {{&o, 400, 400, 50, half_black, blend::NORMAL}, {&o, 0, 0, 300, {}, blend::NORMAL}},
       "Ot*2"},
      {"a small opaque quad joins the unblended run that is open",
       {{&o, 0, 0, 300, {}, blend::NORMAL}, {&o, 400, 400, 50, {}, blend::NORMAL}},
       "O=*2"},
      {"flat colour: white untinted, a colour tinted",
       {{&f, 0, 0, 10, {}, blend::NORMAL}, {&f, 20, 20, 10, red, blend::NORMAL}},
       "Fn*1 Ftn*1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    frame(512);
    for (const Placed& q : c.quads) quad(*q.picture, q.x, q.y, q.size, q.size, q.blend, q.color);
    EXPECT_EQ(endFrame(), c.runs);
  }
}

// A run samples nearest while every quad in it maps texels to pixels one to one (unscaled,
// axis-aligned, on whole pixels, in either direction); a quad that does not map so never
// turns such a run linear. P is a picture of 32 x 32 texels, Q the same size at (32, 64) of
// a 256 x 256 page.
TEST_F(FramePlannerRunsTest, NearestSamplingOnlyWhereTexelsMapToPixelsOneToOne) {
  const PlanPicture p = picture('P', 32, 32), q = inPage('Q', 'R', 256, {32, 64, 32, 32});
  struct Placed {
    const PlanPicture* picture;
    float x, y, w, h;
    bool mirror_x, mirror_y, turned_quarter;
  };
  struct Case {
    const char* name;
    int pixels_w, pixels_h;
    float design_w, design_h;
    std::vector<Placed> quads;
    const char* runs;
  };
  const Case cases[] = {
      {"one to one", 64, 64, 64, 64, {{&p, 8, 8, 32, 32, false, false, false}}, "Pn*1"},
      {"one to one from a page", 64, 64, 64, 64, {{&q, 8, 8, 32, 32, false, false, false}}, "Rn*1"},
      {"mirrored", 64, 64, 64, 64, {{&q, 8, 8, 32, 32, true, false, false}}, "Rn*1"},
      {"turned half round", 64, 64, 64, 64, {{&p, 8, 8, 32, 32, true, true, false}}, "Pn*1"},
      {"turned a quarter round", 64, 64, 64, 64, {{&p, 8, 8, 32, 32, false, false, true}}, "P*1"},
      {"half a pixel to the right",
       64,
       64,
       64,
       64,
       {{&p, 8.5f, 8, 32, 32, false, false, false}},
       "P*1"},
      {"half a pixel up, from a page",
       64,
       64,
       64,
       64,
       {{&q, 8, 8.5f, 32, 32, false, false, false}},
       "R*1"},
      {"scaled by 1.001",
       64,
       64,
       64,
       64,
       {{&p, 8, 8, 32.032f, 32.032f, false, false, false}},
       "P*1"},
      {"half the design units on twice the pixels",
       64,
       64,
       32,
       32,
       {{&p, 4, 4, 16, 16, false, false, false}},
       "Pn*1"},
      {"design units stretched by 4/3 across",
       48,
       64,
       64,
       64,
       {{&p, 8, 8, 32, 32, false, false, false}},
       "P*1"},
      {"one to one after the stretch",
       48,
       64,
       64,
       64,
       {{&q, 32.f / 3, 8, 128.f / 3, 32, false, false, false}},
       "Rn*1"},
      {"a quad that does not map starts its own run, even apart",
       64,
       64,
       64,
       64,
       {{&p, 0, 0, 32, 32, false, false, false}, {&p, 34, 0, 20, 20, false, false, false}},
       "Pn*1 P*1"},
      {"one that maps joins a linear run when there is no nearest one",
       64,
       64,
       64,
       64,
       {{&p, 34, 0, 20, 20, false, false, false}, {&p, 0, 0, 32, 32, false, false, false}},
       "P*2"},
      {"one that maps looks past a linear run for a nearest one",
       64,
       64,
       64,
       64,
       {{&p, 0, 0, 32, 32, false, false, false},
        {&p, 34, 0, 20, 20, false, false, false},
        {&p, 0, 34, 32, 32, false, false, false}},
       "Pn*2 P*1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    frame(c.pixels_w, c.pixels_h, Size(c.design_w, c.design_h));
    for (const Placed& s : c.quads) {
      const float u0 = s.mirror_x ? 1 : 0, v0 = s.mirror_y ? 0 : 1;
      const float u1 = 1 - u0, v1 = 1 - v0;
      Vertex v[4] = {{s.x, s.y, u0, v0, {}},
                     {s.x + s.w, s.y, u1, v0, {}},
                     {s.x, s.y + s.h, u0, v1, {}},
                     {s.x + s.w, s.y + s.h, u1, v1, {}}};
      if (s.turned_quarter) {
        // The picture's left edge along the quad's bottom: u with y, v with x.
        v[0].u = 0, v[0].v = 0, v[1].u = 0, v[1].v = 1;
        v[2].u = 1, v[2].v = 0, v[3].u = 1, v[3].v = 1;
      }
      quad(*s.picture, v);
    }
    EXPECT_EQ(endFrame(), c.runs);
  }
}

// Over three draw calls a frame, neighbouring runs of one image are drawn as one in the state
// that gives both their pixels (blended, linear, tinted), the pair whose pixels lose least
// first. Blending costs a pixel about three times what linear filtering does, tinting a third
// of it. O is opaque and G glass, both on page P; o and g the same on page R; A is an opaque
// picture of 100 x 100, B, C and D glass of 2 x 2, in a 1024 x 1024 frame. (Opaque quads
// lie apart from what is queued before them, so that they hide nothing of it.)
TEST_F(FramePlannerRunsTest, OverThreeDrawCallsTheRunsThatLoseLeastAreJoined) {
  const PlanPicture o = inPage('O', 'P', 1024, {0, 0, 4, 4});
  const PlanPicture g = inPage('G', 'P', 1024, {8, 0, 4, 4}, 128);
  const PlanPicture o2 = inPage('o', 'R', 1024, {0, 0, 4, 4});
  const PlanPicture g2 = inPage('g', 'R', 1024, {8, 0, 4, 4}, 128);
  const PlanPicture a = picture('A', 100, 100);
  const PlanPicture b = picture('B', 2, 2, 128), c = picture('C', 2, 2, 128);
  const PlanPicture d = picture('D', 2, 2, 128);
  const Color4B nearly{255, 255, 255, 254};
  const BlendFunc over = blend::NORMAL;
  struct Placed {
    const PlanPicture* picture;
    float x, y, size;
    Color4B color = {};
    BlendFunc blend = blend::NORMAL;
    ColorMask mask = {};
  };
  struct Case {
    const char* name;
    std::vector<Placed> quads;
    const char* runs;
  };
  const Case cases[] = {
      {"three runs: within the budget",
       {{&o, 0, 0, 400}, {&g, 100, 100, 100}, {&b, 150, 150, 100}},
       "P=*1 P*1 B*1"},
      {"four: the unblended run is blended with its page's next one",
       {{&o, 0, 0, 400}, {&g, 100, 100, 100}, {&b, 150, 150, 100}, {&c, 175, 175, 100}},
       "P*2 B*1 C*1"},
      {"of two such pairs, the one of fewer pixels",
       {{&o, 0, 0, 400}, {&g, 100, 100, 100}, {&o2, 500, 500, 300}, {&g2, 550, 550, 50}},
       "P=*1 P*1 R*2"},
      {"five: two pairs joined",
       {{&o, 0, 0, 400},
        {&g, 100, 100, 100},
        {&o2, 500, 500, 300},
        {&g2, 550, 550, 50},
        {&b, 150, 150, 100}},
       "P*2 R*2 B*1"},
      {"a nearest run is sampled linearly with its neighbour",
       {{&a, 0, 0, 100}, {&a, 200, 0, 150}, {&b, 150, 0, 100}, {&c, 160, 0, 100}},
       "A*2 B*1 C*1"},
      {"linear sampling costs less than blending",
       {{&o, 0, 0, 400}, {&g, 100, 100, 100}, {&a, 500, 0, 100}, {&a, 650, 0, 150}},
       "P=*1 P*1 A*2"},
      {"an untinted run is tinted with its neighbour",
       {{&b, 0, 0, 100}, {&b, 50, 50, 100, nearly}, {&c, 60, 60, 100}, {&d, 70, 70, 120}},
       "Bt*2 C*1 D*1"},
      {"an added run never joins an over one",
       {{&b, 0, 0, 100}, {&b, 50, 50, 100, {}, kAdd}, {&c, 60, 60, 100}, {&d, 70, 70, 120}},
       "B*1 B+*1 C*1 D*1"},
      {"runs under different masks never join",
       {{&b, 0, 0, 100},
        {&b, 50, 50, 100, {}, over, kAlphaOnly},
        {&c, 60, 60, 100},
        {&d, 70, 70, 120}},
       "B*1 Bm*1 C*1 D*1"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    frame(1024);
    for (const Placed& q : k.quads) {
      planner_.setColorMask(q.mask);
      quad(*q.picture, q.x, q.y, q.size, q.size, q.blend, q.color);
    }
    planner_.setColorMask(ColorMask{});
    EXPECT_EQ(endFrame(), k.runs);
  }
}

// The budget is the frame's: draw calls already made (into a render target) count.
TEST_F(FramePlannerRunsTest, DrawCallsAlreadyMadeThisFrameCountTowardTheBudget) {
  const PlanPicture o = inPage('O', 'P', 1024, {0, 0, 4, 4});
  const PlanPicture g = inPage('G', 'P', 1024, {8, 0, 4, 4}, 128);
  const PlanPicture b = picture('B', 2, 2, 128), c = picture('C', 2, 2, 128);
  for (const bool target_first : {false, true}) {
    SCOPED_TRACE(target_first ? "after two calls into a target" : "alone");
    frame(512);
    if (target_first) {
      push('T', 64, 64);
      quad(b, 0, 0, 32, 32);
      quad(c, 16, 16, 32, 32);
      planner_.popTarget();
    }
    quad(o, 0, 0, 400, 400);
    quad(g, 100, 100, 100, 100);
    EXPECT_EQ(endFrame(), target_first ? "B*1 C*1 P*2" : "P=*1 P*1");
  }
}

// Quads give coordinates of the picture (v = 0 its top row); the plan has coordinates of the
// image sampled: a picture's rectangle of its page, a render target's rows bottom to top.
TEST_F(FramePlannerRunsTest, QuadsComeOutInTheCoordinatesOfTheirImage) {
  struct Case {
    const char* name;
    PlanPicture picture;
    float bottom_left_u, bottom_left_v, top_right_u, top_right_v;
  };
  const Case cases[] = {
      {"a picture of its own", picture('A', 32, 32), 0, 1, 1, 0},
      {"flat colour", flat(), 0, 1, 1, 0},
      {"at (32, 64) of a page of 256", inPage('Q', 'P', 256, {32, 64, 32, 32}), 0.125f, 0.375f,
       0.25f, 0.25f},
      {"a render target's picture", targetPicture('T', 32, 32), 0, 0, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    frame(64);
    quad(c.picture, 8, 8, 32, 32);
    planner_.endFrame();
    const std::vector<Vertex>& v = planner_.plan().vertices;
    ASSERT_EQ(v.size(), 4u);
    EXPECT_EQ(v[0].u, c.bottom_left_u);
    EXPECT_EQ(v[0].v, c.bottom_left_v);
    EXPECT_EQ(v[3].u, c.top_right_u);
    EXPECT_EQ(v[3].v, c.top_right_v);
    planner_.plan().clear();
  }
}

}  // namespace
}  // namespace engine::test
