#include "engine/assets/font.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/assets/texture.h"
#include "engine/core/log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

constexpr float kSize = 40;

// The game's font when the asset step has installed it, else the system fallback.
fs::path gameFontFile() {
  const fs::path installed = fs::path(ORVANE_ASSET_DIR) / "fonts" / "CooperBlackStd.ttf";
  return fs::exists(installed) ? installed
                               : fs::path("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf");
}

// Rows and columns that hold at least half-covered pixels, within rows [row0, row1).
struct Ink {
  int left = INT_MAX, right = -1, top = INT_MAX, bottom = -1;
  long coverage = 0;  // sum of all alpha in the rows
  bool any() const { return right >= 0; }
};
Ink inkOf(const Image& img, int row0 = 0, int row1 = INT_MAX) {
  Ink ink;
  for (int y = row0; y < std::min(row1, img.height()); ++y)
    for (int x = 0; x < img.width(); ++x) {
      const uint8_t a = img.pixel(x, y)[3];
      ink.coverage += a;
      if (a < 128) continue;
      ink.left = std::min(ink.left, x), ink.right = std::max(ink.right, x);
      ink.top = std::min(ink.top, y), ink.bottom = std::max(ink.bottom, y);
    }
  return ink;
}

class FontTest : public ::testing::Test {
 protected:
  // An asset root holding the game's font under its game name.
  static void SetUpTestSuite() {
    // One folder per process: CTest runs the cases of this suite side by side, and
    // rewriting a font file another process has mapped would crash it.
    root_ = fs::path(::testing::TempDir()) / ("orvane_font_root_" + std::to_string(getpid()));
    fs::create_directories(root_ / "fonts");
    fs::copy_file(gameFontFile(), root_ / "fonts" / "CooperBlackStd.ttf",
                  fs::copy_options::overwrite_existing);
  }
  static void TearDownTestSuite() { fs::remove_all(root_); }

  void SetUp() override {
    setPlatformLogEnabled(false);
    setTraceSink([this](const std::string& channel, const std::string& text) {
      if (channel == "log") logs_.push_back(text);
    });
    Font::setSearchDir(root_.string());
    Font::setDefaultName("CooperBlackStd");
    font_ = Font::byName("CooperBlackStd");
    ASSERT_NE(font_, nullptr);
    ASSERT_TRUE(logs_.empty());
  }
  void TearDown() override {
    Font::setDefaultName("");
    setTraceSink(nullptr);
    setPlatformLogEnabled(true);
  }

  // What `byName` gives under an asset root that has no fonts.
  std::shared_ptr<Font> systemFont() {
    const fs::path empty = root_ / "empty";
    fs::create_directories(empty);
    Font::setSearchDir(empty.string());
    return Font::byName("CooperBlackStd");
  }
  float lineHeight() const { return font_->measure("H", kSize).height; }

  static inline fs::path root_;
  std::shared_ptr<Font> font_;
  std::vector<std::string> logs_;
};

TEST_F(FontTest, BlockIsWidestLineByLinesTimesLineHeight) {
  const float short_w = font_->measure("Slice", kSize).width;
  const float long_w = font_->measure("the cucumber", kSize).width;
  ASSERT_GT(long_w, short_w);
  struct Case {
    const char* text;
    float width;
    int lines;
  };
  const Case cases[] = {
      {"Slice\nthe cucumber", long_w, 2},
      {"the cucumber\nSlice", long_w, 2},
      {"", 0, 0},
      {"\n", 0, 2},  // two empty lines
      {"Slice\n\nSlice", short_w, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const Size measured = font_->measure(c.text, kSize);
    EXPECT_FLOAT_EQ(measured.width, c.width);
    EXPECT_FLOAT_EQ(measured.height, lineHeight() * c.lines);

    const Font::Raster raster = font_->render(c.text, kSize);
    EXPECT_EQ(raster.size, measured);
    EXPECT_EQ(raster.image.width(), static_cast<int>(std::ceil(measured.width)));
    EXPECT_EQ(raster.image.height(), static_cast<int>(std::ceil(measured.height)));
  }
  EXPECT_GT(lineHeight(), kSize * 0.8f) << "the line height follows the size";
  EXPECT_FLOAT_EQ(font_->measure("H", 2 * kSize).height, 2 * lineHeight());
}

TEST_F(FontTest, LongerTextIsWiderAndTrailingSpacesCount) {
  const std::pair<const char*, const char*> shorter_longer[] = {
      {"burger", "burgers"}, {"Slice", "Slice "}, {"Slice ", "Slice  "}, {"", " "}};
  for (const auto& [shorter, longer] : shorter_longer) {
    SCOPED_TRACE(longer);
    EXPECT_LT(font_->measure(shorter, kSize).width, font_->measure(longer, kSize).width);
  }
}

// A shorter line sits half the difference in widths further right than it does alone.
TEST_F(FontTest, ShortLineIsCentredUnderTheWiderOne) {
  const Font::Raster alone = font_->render("I", kSize);
  const Font::Raster block = font_->render("the cucumber\nI", kSize);
  const int line = static_cast<int>(std::round(lineHeight()));
  const Ink a = inkOf(alone.image);
  const Ink b = inkOf(block.image, line);
  ASSERT_TRUE(a.any() && b.any());
  const float shift = (block.size.width - alone.size.width) / 2;
  EXPECT_NEAR(b.left - a.left, shift, 1.0);
  EXPECT_NEAR(b.right - a.right, shift, 1.0);
}

TEST_F(FontTest, GlyphsSitOnTheirBaselineInsideTheRaster) {
  const Ink h = inkOf(font_->render("H", kSize).image);
  const Ink x = inkOf(font_->render("x", kSize).image);
  const Ink g = inkOf(font_->render("g", kSize).image);
  ASSERT_TRUE(h.any() && x.any() && g.any());
  EXPECT_NEAR(x.bottom, h.bottom, 1) << "x and H share the baseline";
  EXPECT_GT(x.top, h.top + kSize / 10) << "x is shorter than H";
  EXPECT_GT(g.bottom, h.bottom + kSize / 10) << "g descends below the baseline";
  EXPECT_GT(h.top, 0) << "the cap height is below the top of the line";

  // Every glyph's ink lands in the raster: two lines of "Hg" hold all the ink of the four
  // glyphs drawn alone (anti-aliasing at other sub-pixel offsets changes it only slightly).
  const Font::Raster both = font_->render("Hg\nHg", kSize);
  const long expected = 2 * (h.coverage + g.coverage);
  EXPECT_NEAR(inkOf(both.image).coverage, expected, expected * 0.03);
}

TEST_F(FontTest, RasterIsWhiteWithCoverageAsAlpha) {
  const Image img = font_->render("Hg", kSize).image;
  bool transparent = false, opaque = false;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) {
      const uint8_t* p = img.pixel(x, y);
      ASSERT_EQ(p[0] & p[1] & p[2], 255) << x << "," << y;
      transparent |= p[3] == 0;
      opaque |= p[3] == 255;
    }
  EXPECT_TRUE(transparent && opaque);
}

TEST_F(FontTest, FontsAreSharedPerFile) {
  EXPECT_EQ(Font::byName("CooperBlackStd"), font_);
  logs_.clear();
  const auto missing = Font::byName("NoSuchFont");
  EXPECT_EQ(missing, font_) << "a missing name falls back to the game's font";
  EXPECT_THAT(logs_, ElementsAre(HasSubstr("NoSuchFont")));
  logs_.clear();
  EXPECT_EQ(Font::byName("NoSuchFont"), font_);
  EXPECT_TRUE(logs_.empty()) << "the fallback is resolved once per name";
}

// The game names its font; an engine without a game has none and goes to the system's.
TEST_F(FontTest, WithoutADefaultNameAMissingFontIsTheSystemFont) {
  Font::setDefaultName("");
  logs_.clear();
  const auto missing = Font::byName("NoSuchFont");
  ASSERT_NE(missing, nullptr);
  EXPECT_NE(missing, font_);
  EXPECT_THAT(logs_, ElementsAre(HasSubstr("DejaVuSans-Bold.ttf")));
  logs_.clear();
  EXPECT_EQ(Font::byName(""), missing) << "an empty name is the system font";
  EXPECT_TRUE(logs_.empty()) << "asking for the system font is no fallback";
}

TEST_F(FontTest, AnAssetRootWithoutFontsFallsBackToTheSystemFont) {
  const auto font = systemFont();
  ASSERT_NE(font, nullptr);
  EXPECT_THAT(logs_, ElementsAre(HasSubstr("DejaVuSans-Bold.ttf")));
  EXPECT_GT(font->measure("Slice", kSize).width, 0);
}

// The system font has a kerning table (the game's font may not).
TEST_F(FontTest, KernedPairsCloseUp) {
  const auto font = systemFont();
  ASSERT_NE(font, nullptr);
  EXPECT_LT(font->measure("AV", kSize).width,
            font->measure("A", kSize).width + font->measure("V", kSize).width - 1);
  EXPECT_FLOAT_EQ(font->measure("A\nVA", kSize).width, font->measure("VA", kSize).width)
      << "kerning does not carry across a line break";
}

TEST_F(FontTest, BadInputLogsOneLineAndStaysHarmless) {
  struct Case {
    const char* what;
    const char* text;
    float size;
    bool draws;
  };
  const Case cases[] = {
      {"zero size", "Slice", 0, false},
      {"negative size", "Slice", -5, false},
      {"not a number", "Slice", NAN, false},
      {"huge size", "Slice", 1e9f, false},
      {"broken UTF-8", "Sl\xff\xc3ice", kSize, true},
      {"truncated UTF-8", "Slice\xe2\x82", kSize, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    logs_.clear();
    const Font::Raster raster = font_->render(c.text, c.size);
    EXPECT_EQ(logs_.size(), 1u);
    EXPECT_EQ(raster.image.empty(), !c.draws);
    EXPECT_EQ(raster.size.width > 0, c.draws);
  }
}

// A copy of the game's font whose head table claims `units_per_em` (the outlines stay as they
// are, so every glyph grows by the same factor), installed under `name` in the asset root.
void installFontWithUnitsPerEm(const fs::path& fonts, const std::string& name, int units_per_em) {
  std::ifstream in(gameFontFile(), std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto be16 = [&](size_t at) {
    return static_cast<unsigned char>(bytes[at]) << 8 | static_cast<unsigned char>(bytes[at + 1]);
  };
  auto be32 = [&](size_t at) { return static_cast<size_t>(be16(at)) << 16 | be16(at + 2); };
  const int tables = be16(4);
  for (int i = 0; i < tables; ++i) {
    const size_t record = 12 + 16 * static_cast<size_t>(i);
    if (bytes.compare(record, 4, "head") != 0) continue;
    const size_t at = be32(record + 8) + 18;
    bytes[at] = static_cast<char>(units_per_em >> 8);
    bytes[at + 1] = static_cast<char>(units_per_em & 0xff);
  }
  std::ofstream(fonts / (name + ".ttf"), std::ios::binary) << bytes;
}

// A raster larger than a texture can be is never made: one log line, and nothing to draw.
TEST_F(FontTest, ARasterBeyondTheTextureLimitIsRefused) {
  installFontWithUnitsPerEm(root_ / "fonts", "TinyEm", 16);
  const auto tiny = Font::byName("TinyEm");
  ASSERT_NE(tiny, nullptr);
  ASSERT_TRUE(logs_.empty()) << logs_[0];
  struct Case {
    const char* what;
    std::shared_ptr<Font> font;
    const char* text;
    float size;
  };
  const Case cases[] = {
      {"tiny units per em", tiny, "Slice the cucumber ", 60},
      {"the largest size, a long line", font_, "Tap on any options available on the", 4096},
      {"the largest size, many lines", font_, "a\nb\nc\nd\ne\nf", 4096},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_GT(
        std::max(c.font->measure(c.text, c.size).width, c.font->measure(c.text, c.size).height),
        Texture::maxSize());
    logs_.clear();
    const Font::Raster raster = c.font->render(c.text, c.size);
    EXPECT_THAT(logs_, ElementsAre(HasSubstr("nothing is drawn")));
    EXPECT_TRUE(raster.image.empty());
    EXPECT_EQ(raster.size, Size());
  }
}

// The limit is the engine's own without a GL context; a context that allows less lowers it.
TEST_F(FontTest, TheRasterLimitFollowsTheTextureLimit) {
  const int engine_limit = Texture::maxSize();
  EXPECT_GE(engine_limit, 2048);
  EXPECT_LE(engine_limit, 8192);
  const Size text = font_->measure("Slice", kSize);
  Texture::setMaxSize(static_cast<int>(text.width) - 1);
  EXPECT_TRUE(font_->render("Slice", kSize).image.empty());
  EXPECT_EQ(logs_.size(), 1u);
  Texture::setMaxSize(static_cast<int>(std::ceil(text.width)));
  EXPECT_FALSE(font_->render("Slice", kSize).image.empty());
  Texture::setMaxSize(engine_limit);
}

}  // namespace
}  // namespace engine
