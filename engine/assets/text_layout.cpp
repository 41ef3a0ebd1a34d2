#include "engine/assets/text_layout.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/assets/texture.h"
#include "engine/core/log.h"

namespace engine {
namespace {

// Labels are at most a few hundred design units tall; the cap keeps a bad size from asking for
// a raster of gigabytes.
constexpr float kMaxSize = 4096;

// Length of the sequence a lead byte starts (0 for a byte that cannot lead one).
int sequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead < 0xE0) return 2;
  if (lead >= 0xE0 && lead < 0xF0) return 3;
  if (lead >= 0xF0 && lead < 0xF5) return 4;
  return 0;
}

// Decodes UTF-8; each malformed byte becomes U+FFFD and sets `bad`.
std::vector<char32_t> decodeUtf8(const std::string& s, bool* bad) {
  static constexpr char32_t kLeadMask[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
  static constexpr char32_t kShortest[] = {0, 0, 0x80, 0x800, 0x10000};
  std::vector<char32_t> out;
  out.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) {
    const int n = sequenceLength(static_cast<unsigned char>(s[i]));
    bool ok = n > 0 && i + n <= s.size();
    char32_t cp = ok ? static_cast<unsigned char>(s[i]) & kLeadMask[n] : 0;
    for (int k = 1; ok && k < n; ++k) {
      const auto c = static_cast<unsigned char>(s[i + k]);
      ok = (c & 0xC0) == 0x80;
      cp = (cp << 6) | (c & 0x3F);
    }
    ok = ok && cp >= kShortest[n] && cp <= 0x10FFFF && !(cp >= 0xD800 && cp < 0xE000);
    if (!ok) {
      *bad = true;
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    out.push_back(cp);
    i += static_cast<size_t>(n);
  }
  return out;
}

bool validSize(float size) {
  if (size > 0 && size <= kMaxSize) return true;
  log("font: text size %s is outside (0, %g]; nothing is drawn", fmtNumber(size).c_str(), kMaxSize);
  return false;
}

// Pen positions in design units; a line's glyphs start at x = 0.
struct Layout {
  struct Glyph {
    unsigned index;
    float x;
  };
  struct Line {
    std::vector<Glyph> glyphs;
    float width = 0;
  };
  std::vector<Line> lines;
  float line_height = 0;
  float ascender = 0;
  Size size;
};

Layout layOut(const FontFace& face, const std::string& utf8, float size) {
  Layout out;
  if (utf8.empty() || !validSize(size)) return out;
  bool bad = false;
  const std::vector<char32_t> text = decodeUtf8(utf8, &bad);
  if (bad) log("font: text \"%s\" is not valid UTF-8; bad bytes show as U+FFFD", utf8.c_str());

  const FontFace::Metrics m = face.metrics();
  const float scale = size / static_cast<float>(m.units_per_em);
  const int height = m.line_height > 0 ? m.line_height : m.ascender - m.descender;
  out.line_height = static_cast<float>(height) * scale;
  out.ascender = static_cast<float>(m.ascender) * scale;

  out.lines.emplace_back();
  unsigned previous = 0;
  long pen = 0;  // font units, so that measuring and rendering agree exactly
  for (const char32_t cp : text) {
    Layout::Line& line = out.lines.back();
    if (cp == U'\n') {
      line.width = static_cast<float>(pen) * scale;
      out.lines.emplace_back();
      previous = 0;
      pen = 0;
      continue;
    }
    if (cp < 0x20) continue;  // other control characters have no glyph
    const unsigned index = face.glyphIndex(cp);
    if (previous && index) pen += face.kerning(previous, index);
    line.glyphs.push_back({index, static_cast<float>(pen) * scale});
    pen += face.advance(index);
    previous = index;
  }
  out.lines.back().width = static_cast<float>(pen) * scale;

  float width = 0;
  for (const Layout::Line& line : out.lines) width = std::max(width, line.width);
  out.size = {width, out.line_height * static_cast<float>(out.lines.size())};
  return out;
}

// Lays `glyph` into `img` with its pen's pixel at (column, row), keeping the larger coverage
// where glyphs overlap.
void stamp(const FontFace::Bitmap& glyph, int column, int row, Image* img) {
  const int x0 = column + glyph.left, y0 = row + glyph.top;
  for (int r = 0; r < glyph.rows; ++r) {
    const int y = y0 + r;
    if (y < 0 || y >= img->height()) continue;
    const uint8_t* src = glyph.coverage.data() + static_cast<size_t>(r) * glyph.width;
    for (int c = 0; c < glyph.width; ++c) {
      const int x = x0 + c;
      if (x < 0 || x >= img->width()) continue;
      uint8_t& alpha = img->pixel(x, y)[3];
      alpha = std::max(alpha, src[c]);
    }
  }
}

}  // namespace

Size measureText(const FontFace& face, const std::string& utf8, float size) {
  return layOut(face, utf8, size).size;
}

Font::Raster renderText(FontFace& face, const std::string& utf8, float size) {
  const Layout lay = layOut(face, utf8, size);
  // Checked in floats: a face with a tiny em square can make sizes no int holds.
  const auto limit = static_cast<float>(Texture::maxSize());
  if (std::ceil(lay.size.width) > limit || std::ceil(lay.size.height) > limit) {
    log("font: text \"%s\" at size %s would be %s x %s pixels, over the %d-pixel texture limit; "
        "nothing is drawn",
        utf8.c_str(), fmtNumber(size).c_str(), fmtNumber(std::ceil(lay.size.width)).c_str(),
        fmtNumber(std::ceil(lay.size.height)).c_str(), Texture::maxSize());
    return {};
  }
  Font::Raster out{lay.size, Image(static_cast<int>(std::ceil(lay.size.width)),
                                   static_cast<int>(std::ceil(lay.size.height)))};
  Image& img = out.image;
  if (img.empty()) return out;
  // White everywhere, so that filtering at glyph edges never blends towards black.
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) std::fill_n(img.pixel(x, y), 3, uint8_t{255});

  FontFace::Bitmap glyph;
  for (size_t i = 0; i < lay.lines.size(); ++i) {
    const Layout::Line& line = lay.lines[i];
    const float left = (lay.size.width - line.width) / 2;
    const float baseline = lay.line_height * static_cast<float>(i) + lay.ascender;
    const float base_row = std::floor(baseline);
    for (const Layout::Glyph& g : line.glyphs) {
      const float pen = left + g.x;
      const float pen_col = std::floor(pen);
      if (!face.rasterise(g.index, size, pen - pen_col, baseline - base_row, &glyph)) continue;
      stamp(glyph, static_cast<int>(pen_col), static_cast<int>(base_row), &img);
    }
  }
  return out;
}

}  // namespace engine
