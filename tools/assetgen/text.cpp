/*
 * Loads font files as cairo faces and paints outlined, shaded lettering. Text becomes the
 * context's current path, centred by its measured ink, and the painting step copies and consumes
 * that path. A face that failed to load stays null, and drawing with it returns early.
 */
#include "tools/assetgen/text.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdio>

namespace assetgen {

static FT_Library library() {
  // One library for the whole run; it lives until the process ends, as cairo's cache may.
  static FT_Library lib = [] {
    // A failed start leaves null here for the rest of the run, so the constructor below then
    // rejects each font.
    FT_Library l = nullptr;
    if (FT_Init_FreeType(&l) != 0) std::fprintf(stderr, "assetgen: FreeType does not start\n");
    return l;
  }();
  return lib;
}

// Cairo identifies user data by this key's address, not its contents.
static const cairo_user_data_key_t kFaceKey{};

FontFace::FontFace(const std::string& file) {
  FT_Face ft = nullptr;
  if (!library() || FT_New_Face(library(), file.c_str(), 0, &ft) != 0) {
    std::fprintf(stderr, "assetgen: cannot open font %s\n", file.c_str());
    return;
  }
  face_ = cairo_ft_font_face_create_for_ft_face(ft, 0);
  // Cairo may run this callback after our destructor, so ft must not be closed there.
  cairo_font_face_set_user_data(face_, &kFaceKey, ft,
                                [](void* f) { FT_Done_Face(static_cast<FT_Face>(f)); });
}

FontFace::~FontFace() {
  if (face_) cairo_font_face_destroy(face_);
}

void outlinedText(cairo_t* cr, const FontFace& font, const char* text, double cx, double baseline,
                  double size, Colour fill, double outlineWidth) {
  if (!font.face()) return;
  cairo_save(cr);
  cairo_set_font_face(cr, font.face());
  cairo_set_font_size(cr, size);
  cairo_text_extents_t ext;
  cairo_text_extents(cr, text, &ext);
  // cairo_save does not set the path aside; leftovers would be painted with the letters.
  cairo_new_path(cr);
  // With cx 200, bearing 4 and width 100, the pen starts at 146 and the ink spans 150 to 250.
  cairo_move_to(cr, cx - ext.x_bearing - ext.width / 2, baseline);
  cairo_text_path(cr, text);
  paintLettering(cr, baseline + ext.y_bearing, baseline, fill, outlineWidth);
  cairo_restore(cr);
}

void paintLettering(cairo_t* cr, double top, double baseline, Colour fill, double outlineWidth) {
  cairo_path_t* letters = cairo_copy_path(cr);
  cairo_new_path(cr);
  cairo_save(cr);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  // The offset applies as points are appended; restoring keeps the shifted path.
  cairo_save(cr);
  cairo_translate(cr, outlineWidth * 0.4, outlineWidth * 0.9);
  cairo_append_path(cr, letters);
  cairo_restore(cr);
  setColour(cr, palette::outline, 0.35);
  cairo_set_line_width(cr, outlineWidth * 2);
  cairo_stroke(cr);

  cairo_append_path(cr, letters);
  setColour(cr, palette::outline);
  // Half the stroke falls inside the letters, where the fill covers it: width 5 strokes 10 and
  // shows 5.
  cairo_set_line_width(cr, outlineWidth * 2);
  cairo_stroke_preserve(cr);
  cairo_pattern_t* shade = cairo_pattern_create_linear(0, top, 0, baseline);
  Colour high = lighter(fill, 0.45);
  cairo_pattern_add_color_stop_rgb(shade, 0, high.r, high.g, high.b);
  cairo_pattern_add_color_stop_rgb(shade, 0.6, fill.r, fill.g, fill.b);
  cairo_pattern_add_color_stop_rgb(shade, 1, darker(fill, 0.1).r, darker(fill, 0.1).g,
                                   darker(fill, 0.1).b);
  cairo_set_source(cr, shade);
  cairo_fill(cr);
  cairo_pattern_destroy(shade);
  cairo_restore(cr);
  cairo_path_destroy(letters);
}

}  // namespace assetgen
