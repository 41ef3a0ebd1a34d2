#include "engine/assets/alpha_cover.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

namespace engine {
namespace {

// A picture whose alpha at each texel `alpha` gives; colour does not matter here.
Image picture(int w, int h, const std::function<int(int, int)>& alpha) {
  Image image(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) image.pixel(x, y)[3] = static_cast<uint8_t>(alpha(x, y));
  return image;
}

int alphaAt(const Image& image, int x, int y) {
  x = std::clamp(x, 0, image.width() - 1), y = std::clamp(y, 0, image.height() - 1);
  return image.pixel(x, y)[3];
}

const CoverPiece* pieceAt(const AlphaCover& cover, int x, int y) {
  for (const CoverPiece& p : cover.pieces())
    if (x >= p.x && x < p.x + p.width && y >= p.y && y < p.y + p.height) return &p;
  return nullptr;
}

// What drawing the pieces in place of the picture relies on: they lie inside it and apart;
// every texel that a linear sample could take something from (a texel within one of it that
// is not fully transparent) is in one; and every texel such a sample reads for a texel of an
// opaque piece is fully opaque (edges clamped, as the atlas pads them).
void expectCoverOf(const Image& image, const AlphaCover& cover) {
  for (const CoverPiece& p : cover.pieces()) {
    EXPECT_TRUE(p.x >= 0 && p.y >= 0 && p.width > 0 && p.height > 0 &&
                p.x + p.width <= image.width() && p.y + p.height <= image.height());
  }
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      int lowest = 255, highest = 0;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
          lowest = std::min(lowest, alphaAt(image, x + dx, y + dy));
          highest = std::max(highest, alphaAt(image, x + dx, y + dy));
        }
      int holders = 0;
      for (const CoverPiece& p : cover.pieces())
        holders += x >= p.x && x < p.x + p.width && y >= p.y && y < p.y + p.height;
      ASSERT_LE(holders, 1) << "pieces overlap at texel (" << x << ", " << y << ")";
      const CoverPiece* p = pieceAt(cover, x, y);
      if (highest > 0) {
        ASSERT_NE(p, nullptr) << "texel (" << x << ", " << y << ") is left out";
      }
      if (p && p->opaque) {
        ASSERT_EQ(lowest, 255) << "texel (" << x << ", " << y << ") is in an opaque piece";
      }
    }
}

TEST(AlphaCoverTest, PiecesHoldEverythingThatShowsAndOpaqueOnesOnlyOpaqueTexels) {
  struct Case {
    const char* name;
    int w, h;
    std::function<int(int, int)> alpha;
    bool pieces;  // worth drawing as pieces
    bool some_opaque;
  };
  const auto disc = [](int cx, int cy, int r) {
    return [=](int x, int y) {
      const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
      return d <= r - 2 ? 255 : d <= r ? 128 : 0;
    };
  };
  const Case cases[] = {
      {"a square in wide margins", 256, 256,
       [](int x, int y) { return x >= 70 && x < 200 && y >= 60 && y < 190 ? 255 : 0; }, true, true},
      {"a disc", 300, 300, disc(150, 150, 140), true, true},
      {"a ring round a hole", 320, 320,
       [](int x, int y) {
         const double d = std::hypot(x - 160.0, y - 160.0);
         return d < 60 || d > 150 ? 0 : d < 62 || d > 148 ? 90 : 255;
       },
       true, true},
      // Its many pieces would cost more quads than the little they leave out.
      {"a thin ring", 160, 160,
       [](int x, int y) {
         const double d = std::hypot(x - 80.0, y - 80.0);
         return d < 60 || d > 75 ? 0 : 255;
       },
       false, false},
      // One texel on each side of a cell's corner: the cells beside read it.
      {"single texels at cell corners", 256, 256,
       [](int x, int y) { return (x == 31 && y == 31) || (x == 160 && y == 96) ? 3 : 0; }, true,
       false},
      {"half transparent all over", 200, 200, [](int, int) { return 100; }, false, false},
      {"a small disc", 48, 48, disc(24, 24, 20), false, true},
      {"picture not a multiple of the cell", 250, 170,
       [](int x, int y) { return x > 200 || y > 150 ? 255
                                 : x < 20           ? 40
                                                    : 0; }, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Image image = picture(c.w, c.h, c.alpha);
    const AlphaCover cover(image);
    EXPECT_FALSE(cover.opaque());
    EXPECT_EQ(!cover.pieces().empty(), c.pieces);
    if (!c.pieces) continue;
    expectCoverOf(image, cover);
    const bool any_opaque = std::any_of(cover.pieces().begin(), cover.pieces().end(),
                                        [](const CoverPiece& p) { return p.opaque; });
    EXPECT_EQ(any_opaque, c.some_opaque);
    // Opaque pieces come first, so that they can join an unblended run.
    EXPECT_TRUE(std::is_partitioned(cover.pieces().begin(), cover.pieces().end(),
                                    [](const CoverPiece& p) { return p.opaque; }));
  }
}

TEST(AlphaCoverTest, PiecesOfOneKindAreJoinedAndEachPaysForItsQuad) {
  // A transparent picture with an opaque block of four by four cells: the block's border
  // cells and the cells round it are partial (a linear sample beside an edge reads across
  // it), its two by two inner cells one opaque piece, the rest is left out.
  const int cell = AlphaCover::kCell;
  const Image image = picture(8 * cell, 8 * cell, [&](int x, int y) {
    return x >= 2 * cell && x < 6 * cell && y >= 2 * cell && y < 6 * cell ? 255 : 0;
  });
  const AlphaCover cover(image);
  expectCoverOf(image, cover);
  ASSERT_FALSE(cover.pieces().empty());
  long long drawn = 0;
  for (const CoverPiece& p : cover.pieces()) drawn += static_cast<long long>(p.width) * p.height;
  EXPECT_EQ(drawn, 6LL * 6 * cell * cell);  // the block and the cells round it
  // Rows one and two, the sides of rows three and four, rows five and six.
  EXPECT_EQ(cover.pieces().size(), 5u);
  EXPECT_EQ(cover.pieces().front(), (CoverPiece{3 * cell, 3 * cell, 2 * cell, 2 * cell, true}));
  const long long left_out = 64LL * cell * cell - drawn;
  EXPECT_GE(left_out, static_cast<long long>(AlphaCover::kTexelsPerPiece) *
                          static_cast<long long>(cover.pieces().size() - 1));
}

TEST(AlphaCoverTest, OpaqueAndEmptyPicturesNeedNoPieces) {
  EXPECT_TRUE(AlphaCover(picture(300, 200, [](int, int) { return 255; })).opaque());
  EXPECT_TRUE(AlphaCover(picture(300, 200, [](int, int) { return 255; })).pieces().empty());
  EXPECT_FALSE(
      AlphaCover(picture(300, 200, [](int x, int) { return x == 5 ? 254 : 255; })).opaque());
  EXPECT_FALSE(AlphaCover(Image()).opaque());
  EXPECT_TRUE(AlphaCover(Image()).pieces().empty());
  EXPECT_TRUE(AlphaCover(picture(100, 100, [](int, int) { return 0; })).pieces().empty());
}

}  // namespace
}  // namespace engine
