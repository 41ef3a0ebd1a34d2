// The installed font: readable by FreeType, and narrow enough for the longest lines.
#include <ft2build.h>
#include FT_FREETYPE_H
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tests/unit/assetgen/png_file.h"

namespace {

// Advance width of a line in design units at `size` (an em of `size` units).
double lineWidth(FT_Face face, const char* line, double size) {
  double units = 0;
  for (const char* c = line; *c; ++c) {
    // The cast keeps a byte above 127 from becoming a negative char and so a huge character code.
    // A failed load returns a width far beyond the screen, so the upper limit in the test fails
    // instead of the line seeming short.
    if (FT_Load_Char(face, static_cast<unsigned char>(*c), FT_LOAD_NO_SCALE) != 0) return 1e9;
    units += face->glyph->advance.x;
  }
  // Unscaled advances are in font units, so dividing by the em gives ems: 12000 units in a
  // 1000-unit em at size 60 make 720.
  return units * size / face->units_per_EM;
}

TEST(InstalledFont, FitsTheLongestInstructionLinesWithMargin) {
  FT_Library lib;
  ASSERT_EQ(FT_Init_FreeType(&lib), 0);
  FT_Face face;
  ASSERT_EQ(FT_New_Face(lib, assetPath("fonts/CooperBlackStd.ttf").c_str(), 0, &face), 0);
  const struct {
    const char* line;
    double size;
  } lines[] = {{"Drag the bowl filled with ", 60}, {"Tap on any options available on the ", 40}};
  for (const auto& l : lines) {
    double w = lineWidth(face, l.line, l.size);
    // The limits are 691.2 and 307.2 of the 768 screen units.
    EXPECT_LT(w, 768 * 0.9) << l.line;
    EXPECT_GT(w, 768 * 0.4) << l.line << " (the font looks too narrow to read)";
  }
  FT_Done_Face(face);
  FT_Done_FreeType(lib);
}

TEST(InstalledFont, LicenceSitsBesideItAndNamesTheFont) {
  std::ifstream in(assetPath("fonts/CooperBlackStd.LICENSE.txt"));
  ASSERT_TRUE(in.good());
  std::stringstream text;
  text << in.rdbuf();
  // Without a newline, find gives npos and substr takes the whole text.
  std::string firstLine = text.str().substr(0, text.str().find('\n'));
  EXPECT_NE(firstLine.find("CooperBlackStd.ttf"), std::string::npos) << firstLine;
  EXPECT_NE(firstLine.find("package fonts-"), std::string::npos) << firstLine;
  EXPECT_NE(text.str().find("Open Font License"), std::string::npos);
}

}  // namespace
