#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// One scalable face of a font file, as a font back end reads it. Metrics and advances are in
// the font's own units, so that measuring a text and drawing it agree exactly at any size;
// only the glyph coverage depends on the size. Two back ends exist: FreeType (the native
// build) and stb_truetype (builds without FreeType); the tests run both.
class FontFace {
 public:
  struct Metrics {
    int units_per_em = 0;
    int ascender = 0;     // above the baseline, positive
    int descender = 0;    // below the baseline, negative
    int line_height = 0;  // baseline to baseline as the font gives it (0: the font gives none)
  };
  // A glyph's coverage, `width` x `rows` bytes (0..255), rows top to bottom. Its top-left
  // pixel lies `left` columns right of and `top` rows below the pixel that holds the pen.
  struct Bitmap {
    int left = 0, top = 0, width = 0, rows = 0;
    std::vector<uint8_t> coverage;
  };

  virtual ~FontFace() = default;
  virtual Metrics metrics() const = 0;
  // 0 (the missing glyph) when the font has none for `code`.
  virtual unsigned glyphIndex(char32_t code) const = 0;
  virtual long advance(unsigned glyph) const = 0;
  // The kerning-table adjustment between two glyphs, 0 when the font has none.
  virtual long kerning(unsigned left, unsigned right) const = 0;
  // Coverage of `glyph` with an em of `pixels_per_em` pixels, unhinted (hinting would move
  // glyphs off the positions that measuring gave), the pen `dx` right of and `dy` below the
  // top-left corner of its pixel (each in [0, 1)). False when the glyph has no outline.
  virtual bool rasterise(unsigned glyph, float pixels_per_em, float dx, float dy, Bitmap* out) = 0;
};

// Null when the file cannot be read or holds no scalable face.
std::unique_ptr<FontFace> openFreeTypeFace(const std::string& path);
std::unique_ptr<FontFace> openStbFace(const std::string& path);
// The back end this build was made with.
std::unique_ptr<FontFace> openChosenFontFace(const std::string& path);

}  // namespace engine
