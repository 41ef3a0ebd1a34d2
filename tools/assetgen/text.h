#pragma once

#include <cairo.h>

#include <string>

#include "tools/assetgen/paint.h"

namespace assetgen {

// A font file opened for cairo. The cairo face keeps the FreeType face alive for as long as
// cairo needs it (cairo may cache it past this object), so the FontFace can go at any time.
class FontFace {
 public:
  explicit FontFace(const std::string& file);
  ~FontFace();
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;

  // Null when the file could not be read (one line on stderr); text then draws nothing.
  cairo_font_face_t* face() const { return face_; }

 private:
  cairo_font_face_t* face_ = nullptr;
};

// Big friendly lettering: `text` centred on x = cx with its baseline at y, a thick dark outline
// around a fill shaded from lighter at the top, and a soft drop shadow below.
void outlinedText(cairo_t* cr, const FontFace& font, const char* text, double cx, double baseline,
                  double size, Colour fill, double outlineWidth);
// Paints the current path (letters, or shapes drawn to stand among them; filled by the nonzero
// rule) as outlinedText paints its text, the fill's shade running from `top` down to
// `baseline`. Consumes the path.
void paintLettering(cairo_t* cr, double top, double baseline, Colour fill, double outlineWidth);

}  // namespace assetgen
