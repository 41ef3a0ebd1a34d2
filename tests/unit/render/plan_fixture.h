#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/alpha_cover.h"
#include "engine/assets/atlas_page.h"
#include "engine/render/frame_planner.h"

namespace engine::test {

// A picture as the planner sees it: an image id (a letter in descriptions), where the picture
// lies in the image, and its cover.
struct PlanPicture {
  QuadSource source;
  char letter;
};

// A drawn run read back from a plan: its image's letter, its state and its quads' boxes.
struct PlannedRun {
  char image;
  DrawState state;
  std::vector<Box> boxes;
  float area() const;
};

// The frame planner alone, without GL: quads go in, the plan's steps are read back as text.
//
// Steps read as: "[S]" a target bound (S the screen, T and U render targets), "[]" none left,
// "clear:S" a clear sent, and a draw as its image's letter, then "=" when it is not blended,
// "+" when added (ONE, ONE), "~" for another blend function, "t" when tinted, "n" when
// sampled nearest, "m" under a colour mask that leaves channels out, then "*" and its quad
// count: "A=n*3". Vertex uploads are left out.
// Its members are public: the tables' cases drive it from lambdas.
class PlanTest : public ::testing::Test {
 public:
  static constexpr unsigned kScreen = 1000, kTargetT = 2000, kTargetU = 3000;

  // A picture of w x h texels with its own image; `alpha` fills it (255 opaque, 0 nothing).
  PlanPicture picture(char letter, int w, int h, int alpha = 255);
  // A picture whose cells (AlphaCover's, rows from the top) are of the kinds given, row by row.
  PlanPicture picture(char letter, int w, int h, const std::vector<AlphaCover::Kind>& kinds);
  // The picture at `rect` (texels) of a shared image of page x page texels.
  PlanPicture inPage(char letter, char page_letter, int page, AtlasRect rect, int alpha = 255);
  // Flat colour.
  PlanPicture flat() const;
  // The picture of render target `target` (its letter: 'T' or 'U').
  PlanPicture targetPicture(char target, int w, int h) const;

  // Starts a frame on the screen of w x h pixels stretched over `design`.
  void frame(int w, int h, Size design);
  void frame(int size) { frame(size, size, Size(size, size)); }
  // Opens the render target `letter` of w x h pixels (design = pixels).
  void push(char letter, int w, int h);

  // Queues the axis-aligned rectangle (design units) showing the whole picture.
  FramePlanner::Queued quad(const PlanPicture& p, float x, float y, float w, float h,
                            BlendFunc b = blend::NORMAL, Color4B color = {});
  // Queues a quad of any corners.
  FramePlanner::Queued quad(const PlanPicture& p, const Vertex corners[4],
                            BlendFunc b = blend::NORMAL);

  // The steps planned since the last call, as text (see above); the plan is then emptied.
  std::string steps();
  // Only the draws of them.
  std::string draws();
  // Ends the frame and returns its draws.
  std::string endFrame();
  // Ends the frame and returns its runs.
  std::vector<PlannedRun> endFrameRuns();

  FramePlanner planner_;

 private:
  char letterOf(unsigned image) const;
  std::string describe(bool draws_only);

  std::deque<AlphaCover> covers_;  // sources point into it
  std::vector<std::pair<unsigned, char>> letters_;
  unsigned next_image_ = 1;
};

// The corners of an axis-aligned rectangle showing the whole picture, in drawQuad's order.
void rectCorners(float x, float y, float w, float h, Color4B color, Vertex out[4]);

}  // namespace engine::test
