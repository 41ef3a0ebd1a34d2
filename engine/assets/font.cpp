#include "engine/assets/font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "engine/assets/texture.h"
#include "engine/core/log.h"

namespace engine {
namespace {

constexpr const char* kSystemFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
// Labels are at most a few hundred design units tall; the cap keeps a bad size from asking for
// a raster of gigabytes.
constexpr float kMaxSize = 4096;

std::string& searchDir() {
  static std::string dir = "assets";
  return dir;
}
std::string& defaultFontName() {
  static std::string name;
  return name;
}

// Fonts by the file actually opened, and by the file asked for (so a fallback is resolved, and
// logged, once per name).
std::map<std::string, std::shared_ptr<Font>>& byFile() {
  static std::map<std::string, std::shared_ptr<Font>> fonts;
  return fonts;
}
std::map<std::string, std::shared_ptr<Font>>& byRequest() {
  static std::map<std::string, std::shared_ptr<Font>> fonts;
  return fonts;
}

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

}  // namespace

struct Font::Face {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  ~Face() {
    if (face) FT_Done_Face(face);
    if (library) FT_Done_FreeType(library);
  }
};

// Pen positions in design units; a line's glyphs start at x = 0.
struct Font::Layout {
  struct Glyph {
    FT_UInt index;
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

Font::Font(std::unique_ptr<Face> face) : face_(std::move(face)) {}
Font::~Font() = default;

void Font::setSearchDir(std::string dir) { searchDir() = std::move(dir); }
void Font::setDefaultName(std::string name) { defaultFontName() = std::move(name); }
const std::string& Font::defaultName() { return defaultFontName(); }

std::shared_ptr<Font> Font::open(const std::string& path) {
  auto& cache = byFile();
  if (auto it = cache.find(path); it != cache.end()) return it->second;
  auto face = std::make_unique<Face>();
  if (FT_Init_FreeType(&face->library) != 0) return nullptr;
  if (FT_New_Face(face->library, path.c_str(), 0, &face->face) != 0) return nullptr;
  // Layout works in the outline's own units, which bitmap-only faces do not have.
  if (!FT_IS_SCALABLE(face->face) || face->face->units_per_EM == 0) return nullptr;
  std::shared_ptr<Font> font(new Font(std::move(face)));
  cache[path] = font;
  return font;
}

std::shared_ptr<Font> Font::byName(const std::string& name) {
  const std::string wanted =
      name.empty() ? std::string(kSystemFont) : searchDir() + "/fonts/" + name + ".ttf";
  auto& requests = byRequest();
  if (auto it = requests.find(wanted); it != requests.end()) return it->second;

  std::shared_ptr<Font> font = open(wanted);
  if (!font) {
    std::vector<std::string> fallbacks;
    if (!defaultName().empty())
      fallbacks.push_back(searchDir() + "/fonts/" + defaultName() + ".ttf");
    fallbacks.push_back(kSystemFont);
    for (const std::string& path : fallbacks) {
      if (path == wanted || !(font = open(path))) continue;
      log("font: cannot read %s; using %s", wanted.c_str(), path.c_str());
      break;
    }
  }
  if (!font) {
    log("font: cannot read %s nor any fallback font; text is not drawn", wanted.c_str());
    return nullptr;  // not cached: the file may be installed later
  }
  requests[wanted] = font;
  return font;
}

Font::Layout Font::layout(const std::string& utf8, float size) const {
  Layout out;
  if (utf8.empty() || !validSize(size)) return out;
  bool bad = false;
  const std::vector<char32_t> text = decodeUtf8(utf8, &bad);
  if (bad) log("font: text \"%s\" is not valid UTF-8; bad bytes show as U+FFFD", utf8.c_str());

  const FT_Face f = face_->face;
  const float scale = size / static_cast<float>(f->units_per_EM);
  const int height = f->height > 0 ? f->height : f->ascender - f->descender;
  out.line_height = static_cast<float>(height) * scale;
  out.ascender = static_cast<float>(f->ascender) * scale;

  out.lines.emplace_back();
  FT_UInt previous = 0;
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
    const FT_UInt index = FT_Get_Char_Index(f, cp);
    if (previous && index && FT_HAS_KERNING(f)) {
      FT_Vector kern{};
      if (FT_Get_Kerning(f, previous, index, FT_KERNING_UNSCALED, &kern) == 0) pen += kern.x;
    }
    line.glyphs.push_back({index, static_cast<float>(pen) * scale});
    FT_Fixed advance = 0;
    if (FT_Get_Advance(f, index, FT_LOAD_NO_SCALE, &advance) == 0) pen += advance;
    previous = index;
  }
  out.lines.back().width = static_cast<float>(pen) * scale;

  float width = 0;
  for (const Layout::Line& line : out.lines) width = std::max(width, line.width);
  out.size = {width, out.line_height * static_cast<float>(out.lines.size())};
  return out;
}

Size Font::measure(const std::string& utf8, float size) const { return layout(utf8, size).size; }

Font::Raster Font::render(const std::string& utf8, float size) const {
  const Layout lay = layout(utf8, size);
  // Checked in floats: a face with a tiny em square can make sizes no int holds.
  const auto limit = static_cast<float>(Texture::maxSize());
  if (std::ceil(lay.size.width) > limit || std::ceil(lay.size.height) > limit) {
    log("font: text \"%s\" at size %s would be %s x %s pixels, over the %d-pixel texture limit; "
        "nothing is drawn",
        utf8.c_str(), fmtNumber(size).c_str(), fmtNumber(std::ceil(lay.size.width)).c_str(),
        fmtNumber(std::ceil(lay.size.height)).c_str(), Texture::maxSize());
    return {};
  }
  Raster out{lay.size, Image(static_cast<int>(std::ceil(lay.size.width)),
                             static_cast<int>(std::ceil(lay.size.height)))};
  Image& img = out.image;
  if (img.empty()) return out;
  // White everywhere, so that filtering at glyph edges never blends towards black.
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) std::fill_n(img.pixel(x, y), 3, uint8_t{255});

  const FT_Face f = face_->face;
  if (FT_Set_Char_Size(f, 0, std::lround(size * 64), 72, 72) != 0) return out;
  for (size_t i = 0; i < lay.lines.size(); ++i) {
    const Layout::Line& line = lay.lines[i];
    const float left = (lay.size.width - line.width) / 2;
    const float baseline = lay.line_height * static_cast<float>(i) + lay.ascender;
    const float base_row = std::floor(baseline);
    for (const Layout::Glyph& g : line.glyphs) {
      // Unhinted outlines, shifted by the pen's fraction: hinting would move glyphs off the
      // positions that `measure` reported.
      if (FT_Load_Glyph(f, g.index, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0) continue;
      if (f->glyph->format != FT_GLYPH_FORMAT_OUTLINE) continue;
      const float pen = left + g.x;
      const float pen_col = std::floor(pen);
      FT_Outline_Translate(&f->glyph->outline, std::lround((pen - pen_col) * 64),
                           -std::lround((baseline - base_row) * 64));
      if (FT_Render_Glyph(f->glyph, FT_RENDER_MODE_NORMAL) != 0) continue;
      const FT_Bitmap& bm = f->glyph->bitmap;
      const int x0 = static_cast<int>(pen_col) + f->glyph->bitmap_left;
      const int y0 = static_cast<int>(base_row) - f->glyph->bitmap_top;
      for (unsigned r = 0; r < bm.rows; ++r) {
        const int y = y0 + static_cast<int>(r);
        if (y < 0 || y >= img.height()) continue;
        const unsigned char* src = bm.buffer + static_cast<long>(r) * bm.pitch;
        for (unsigned c = 0; c < bm.width; ++c) {
          const int x = x0 + static_cast<int>(c);
          if (x < 0 || x >= img.width()) continue;
          uint8_t& alpha = img.pixel(x, y)[3];
          alpha = std::max(alpha, static_cast<uint8_t>(src[c]));
        }
      }
    }
  }
  return out;
}

}  // namespace engine
