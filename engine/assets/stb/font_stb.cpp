// TrueType through stb_truetype: the font back end of builds without FreeType.
#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/assets/font_face.h"

#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

namespace engine {
namespace {

uint32_t bigEndian(const unsigned char* p, int bytes) {
  uint32_t v = 0;
  for (int i = 0; i < bytes; ++i) v = (v << 8) | p[i];
  return v;
}

// stb_truetype trusts the offsets inside a font file; at least every table that the directory
// names must lie inside the file, so that a cut-off or damaged file is refused here rather
// than read beyond its end.
bool tablesInsideFile(const std::vector<unsigned char>& data, size_t start) {
  if (data.size() < start + 12) return false;
  const size_t tables = bigEndian(&data[start + 4], 2);
  if (data.size() < start + 12 + 16 * tables) return false;
  for (size_t i = 0; i < tables; ++i) {
    const unsigned char* record = &data[start + 12 + 16 * i];
    const uint64_t offset = bigEndian(record + 8, 4), length = bigEndian(record + 12, 4);
    if (offset + length > data.size()) return false;
  }
  return true;
}

class StbFace final : public FontFace {
 public:
  bool open(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    data_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // A collection's header is 16 bytes before its first offset, a font's directory 12.
    if (data_.size() < 16) return false;
    const int start = stbtt_GetFontOffsetForIndex(data_.data(), 0);
    if (start < 0 || !tablesInsideFile(data_, static_cast<size_t>(start))) return false;
    if (!stbtt_InitFont(&info_, data_.data(), start)) return false;
    // FreeType's kerning reads the kern table alone, never GPOS; so does ours, so that both
    // back ends lay a text out alike.
    info_.gpos = 0;
    units_per_em_ = static_cast<int>(bigEndian(data_.data() + info_.head + 18, 2));
    return units_per_em_ != 0;
  }

  Metrics metrics() const override {
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info_, &ascent, &descent, &gap);
    // As FreeType does, a font whose horizontal header gives no extent falls back to its OS/2
    // table.
    if (ascent == 0 && descent == 0) stbtt_GetFontVMetricsOS2(&info_, &ascent, &descent, &gap);
    return {units_per_em_, ascent, descent, ascent - descent + gap};
  }
  unsigned glyphIndex(char32_t code) const override {
    return static_cast<unsigned>(stbtt_FindGlyphIndex(&info_, static_cast<int>(code)));
  }
  long advance(unsigned glyph) const override {
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&info_, static_cast<int>(glyph), &advance, &bearing);
    return advance;
  }
  long kerning(unsigned left, unsigned right) const override {
    return stbtt_GetGlyphKernAdvance(&info_, static_cast<int>(left), static_cast<int>(right));
  }

  bool rasterise(unsigned glyph, float pixels_per_em, float dx, float dy, Bitmap* out) override {
    const int g = static_cast<int>(glyph);
    const float scale = stbtt_ScaleForMappingEmToPixels(&info_, pixels_per_em);
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // stb's y axis points down, as the raster's does.
    stbtt_GetGlyphBitmapBoxSubpixel(&info_, g, scale, scale, dx, dy, &x0, &y0, &x1, &y1);
    out->left = x0;
    out->top = y0;
    out->width = std::max(0, x1 - x0);
    out->rows = std::max(0, y1 - y0);
    out->coverage.assign(static_cast<size_t>(out->width) * out->rows, 0);
    if (out->coverage.empty()) return true;  // a space: nothing to draw
    stbtt_MakeGlyphBitmapSubpixel(&info_, out->coverage.data(), out->width, out->rows, out->width,
                                  scale, scale, dx, dy, g);
    return true;
  }

 private:
  std::vector<unsigned char> data_;  // stb reads the font from here for as long as it lives
  stbtt_fontinfo info_{};
  int units_per_em_ = 0;
};

}  // namespace

std::unique_ptr<FontFace> openStbFace(const std::string& path) {
  auto face = std::make_unique<StbFace>();
  if (!face->open(path)) return nullptr;
  return face;
}

}  // namespace engine
