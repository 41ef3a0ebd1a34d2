/*
 * Opens a scalable font with FreeType, answers layout questions in font units and draws single
 * glyphs as 8-bit coverage. openFreeTypeFace hands an object out only after open has succeeded, so
 * the other methods use face_ without testing it. Drawing goes through the size and the one glyph
 * slot held in face_, so each rasterise call copies its result out before the next overwrites it.
 */
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_OUTLINE_H

#include <cmath>
#include <cstring>

#include "engine/assets/font_face.h"

namespace engine {
namespace {

class FreeTypeFace final : public FontFace {
 public:
  FreeTypeFace() = default;
  ~FreeTypeFace() override {
    // The face goes before its library: FT_Done_FreeType also frees the faces still open, so the
    // other order would release this one twice. Either is null if open stopped early.
    if (face_) FT_Done_Face(face_);
    if (library_) FT_Done_FreeType(library_);
  }
  FreeTypeFace(const FreeTypeFace&) = delete;
  FreeTypeFace& operator=(const FreeTypeFace&) = delete;

  bool open(const std::string& path) {
    if (FT_Init_FreeType(&library_) != 0) return false;
    if (FT_New_Face(library_, path.c_str(), 0, &face_) != 0) return false;
    // Layout works in the outline's own units, which bitmap-only faces do not have.
    return FT_IS_SCALABLE(face_) && face_->units_per_EM != 0;
  }

  Metrics metrics() const override {
    return {face_->units_per_EM, face_->ascender, face_->descender, face_->height};
  }
  unsigned glyphIndex(char32_t code) const override { return FT_Get_Char_Index(face_, code); }
  long advance(unsigned glyph) const override {
    FT_Fixed advance = 0;
    // With FT_LOAD_NO_SCALE the result is in font units, not 16.16 pixels, so it needs no shift.
    return FT_Get_Advance(face_, glyph, FT_LOAD_NO_SCALE, &advance) == 0 ? advance : 0;
  }
  long kerning(unsigned left, unsigned right) const override {
    FT_Vector kern{};
    if (!FT_HAS_KERNING(face_)) return 0;
    return FT_Get_Kerning(face_, left, right, FT_KERNING_UNSCALED, &kern) == 0 ? kern.x : 0;
  }

  bool rasterise(unsigned glyph, float pixels_per_em, float dx, float dy, Bitmap* out) override {
    // Sizes are in 1/64 point, and at 72 dpi a point is a pixel: 12.5 pixels give 800. The size is
    // remembered only once set, so a failed one is tried again.
    const long char_size = std::lround(pixels_per_em * 64);
    if (char_size != char_size_) {
      if (FT_Set_Char_Size(face_, 0, char_size, 72, 72) != 0) return false;
      char_size_ = char_size;
    }
    if (FT_Load_Glyph(face_, glyph, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0) return false;
    if (face_->glyph->format != FT_GLYPH_FORMAT_OUTLINE) return false;
    // The outline's y axis points up, the raster's down.
    FT_Outline_Translate(&face_->glyph->outline, std::lround(dx * 64), -std::lround(dy * 64));
    if (FT_Render_Glyph(face_->glyph, FT_RENDER_MODE_NORMAL) != 0) return false;
    const FT_Bitmap& bm = face_->glyph->bitmap;
    out->left = face_->glyph->bitmap_left;
    // bitmap_top counts upwards from the baseline, so a glyph reaching 10 pixels above it gets top
    // -10.
    out->top = -face_->glyph->bitmap_top;
    out->width = static_cast<int>(bm.width);
    out->rows = static_cast<int>(bm.rows);
    out->coverage.resize(static_cast<size_t>(bm.width) * bm.rows);
    // FreeType's rows lie pitch bytes apart, which may differ from the width; copying row by row
    // packs them without gaps.
    for (unsigned r = 0; r < bm.rows; ++r) {
      std::memcpy(out->coverage.data() + static_cast<size_t>(r) * bm.width,
                  bm.buffer + static_cast<long>(r) * bm.pitch, bm.width);
    }
    return true;
  }

 private:
  FT_Library library_ = nullptr;
  FT_Face face_ = nullptr;
  long char_size_ = -1;  // the size last set, in 1/64 pixel
};

}  // namespace

std::unique_ptr<FontFace> openFreeTypeFace(const std::string& path) {
  auto face = std::make_unique<FreeTypeFace>();
  if (!face->open(path)) return nullptr;
  return face;
}

}  // namespace engine
