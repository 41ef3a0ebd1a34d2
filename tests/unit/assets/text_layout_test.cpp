#include "engine/assets/text_layout.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "tests/unit/assets/asset_files.h"

// Text laid out through each font back end: stb_truetype must measure as FreeType does and
// cover nearly the same pixels, so that a label looks and fits the same in either build.

namespace engine {
namespace {

namespace fs = std::filesystem;

const std::string kGameFont = std::string(ORVANE_ASSET_DIR) + "/fonts/CooperBlackStd.ttf";
const std::string kSystemFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// The columns of half-covered or more pixels in rows [row0, row1).
struct Ink {
  int left = INT_MAX, right = -1;
};
Ink inkOf(const Image& img, int row0, int row1) {
  Ink ink;
  for (int y = row0; y < std::min(row1, img.height()); ++y)
    for (int x = 0; x < img.width(); ++x)
      if (img.pixel(x, y)[3] >= 128)
        ink.left = std::min(ink.left, x), ink.right = std::max(ink.right, x);
  return ink;
}

// Mean absolute difference of the coverage, in levels of 255.
double meanCoverageDifference(const Image& a, const Image& b) {
  double sum = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) sum += std::abs(a.pixel(x, y)[3] - b.pixel(x, y)[3]);
  return sum / (static_cast<double>(a.width()) * a.height());
}

TEST(FontBackendsAgree, OnTheGamesTextsAtTheGamesSizes) {
  ASSERT_TRUE(fs::exists(kGameFont)) << "the asset step has not installed the game's font";
  struct Case {
    const std::string* font;
    const char* text;
    float size;
  };
  const Case cases[] = {
      {&kGameFont, "Slice the cucumber ", 60},
      {&kGameFont, "Drag the bowl filled with \n mined chicken", 60},
      {&kGameFont, "Tap on any options available on the \n  above scroll to decorate your burger!",
       40},
      {&kGameFont, "Tap to eat ", 60},
      {&kGameFont, "Switch off the stove", 60},
      {&kGameFont, "slice the tomato\nI", 45.5f},
      {&kSystemFont, "AVATAR Wave To", 40},  // a font with a kerning table
      {&kSystemFont, "Great Job!\n\nagain", 60},
  };
  double worst = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " at " + std::to_string(c.size));
    const auto freetype = openFreeTypeFace(*c.font);
    const auto stb = openStbFace(*c.font);
    ASSERT_TRUE(freetype && stb);

    const Size ft_size = measureText(*freetype, c.text, c.size);
    const Size stb_size = measureText(*stb, c.text, c.size);
    EXPECT_NEAR(stb_size.width, ft_size.width, 1.0);
    EXPECT_NEAR(stb_size.height, ft_size.height, 1.0);

    const Font::Raster ft_raster = renderText(*freetype, c.text, c.size);
    const Font::Raster stb_raster = renderText(*stb, c.text, c.size);
    ASSERT_EQ(stb_raster.image.width(), ft_raster.image.width());
    ASSERT_EQ(stb_raster.image.height(), ft_raster.image.height());
    const double difference = meanCoverageDifference(ft_raster.image, stb_raster.image);
    EXPECT_LT(difference, 1.5) << "levels of 255 per pixel";
    worst = std::max(worst, difference);

    // Line by line the ink spans the same columns: the same split, the same centring.
    const int lines = static_cast<int>(std::count(c.text, c.text + std::strlen(c.text), '\n')) + 1;
    const float line_height = ft_size.height / static_cast<float>(lines);
    for (int i = 0; i < lines; ++i) {
      SCOPED_TRACE("line " + std::to_string(i));
      const int row0 = static_cast<int>(std::lround(line_height * i));
      const int row1 = static_cast<int>(std::lround(line_height * (i + 1)));
      const Ink ft_ink = inkOf(ft_raster.image, row0, row1);
      const Ink stb_ink = inkOf(stb_raster.image, row0, row1);
      EXPECT_NEAR(stb_ink.left, ft_ink.left, 1);
      EXPECT_NEAR(stb_ink.right, ft_ink.right, 1);
    }
  }
  std::printf("largest mean coverage difference: %.3f of 255\n", worst);
}

// A damaged font file is refused when it is opened, or it opens and draws without reading
// outside the file (the sanitizers would see that). stb_truetype trusts the file's offsets, so
// ours checks them at opening and refuses all of these; FreeType checks as it reads.
TEST(FontFaces, DamagedFilesAreRefusedOrDrawSafely) {
  const std::string good = testing::readBytes(kSystemFont);
  ASSERT_GT(good.size(), 1000u);
  std::string beyond = good;
  beyond[12 + 12] = '\x7f';  // the first table's length reaches past the end of the file
  struct Case {
    const char* name;
    std::string bytes;
  };
  const Case cases[] = {
      {"empty", ""},
      {"not a font", "this is a text file, not a font\n"},
      {"cut inside the table directory", good.substr(0, 40)},
      {"cut in half", good.substr(0, good.size() / 2)},
      {"a table beyond the end", beyond},
  };
  testing::TempDir dir;
  struct Opener {
    const char* name;
    std::unique_ptr<FontFace> (*open)(const std::string&);
    bool refuses_at_opening;
  };
  const Opener openers[] = {{"FreeType", openFreeTypeFace, false}, {"stb", openStbFace, true}};
  for (const Case& c : cases) {
    const std::string path = dir.path("damaged.ttf");
    testing::writeBytes(path, c.bytes);
    for (const Opener& o : openers) {
      SCOPED_TRACE(std::string(c.name) + " read by " + o.name);
      testing::LogCapture log;
      const auto face = o.open(path);
      if (face) renderText(*face, "Slice the cucumber", 40);
      if (o.refuses_at_opening) {
        EXPECT_EQ(face, nullptr);
      }
    }
  }
}

}  // namespace
}  // namespace engine
