#pragma once

#include <cairo.h>

#include <string>

// Drawing helpers shared by every picture: the palette, a picture that owns its cairo surface,
// and outlined, softly shaded shapes. Pictures are drawn in pixels with y down (cairo's way);
// the game's y-up design space only matters where a picture must line up with a layout.
namespace assetgen {

struct Colour {
  double r, g, b;
};

Colour mix(Colour a, Colour b, double t);
Colour lighter(Colour c, double t);
Colour darker(Colour c, double t);

namespace palette {
inline constexpr Colour outline{0.17, 0.10, 0.08};
inline constexpr Colour white{1.0, 1.0, 1.0};
inline constexpr Colour cream{1.0, 0.96, 0.86};
inline constexpr Colour red{0.92, 0.18, 0.16};
inline constexpr Colour orange{1.0, 0.55, 0.12};
inline constexpr Colour yellow{1.0, 0.82, 0.16};
inline constexpr Colour green{0.36, 0.76, 0.22};
inline constexpr Colour darkGreen{0.16, 0.52, 0.16};
inline constexpr Colour sky{0.33, 0.72, 0.96};
inline constexpr Colour blue{0.16, 0.50, 0.90};
inline constexpr Colour purple{0.62, 0.24, 0.56};
inline constexpr Colour wood{0.86, 0.60, 0.33};
inline constexpr Colour bun{0.95, 0.63, 0.26};
inline constexpr Colour patty{0.50, 0.27, 0.14};
inline constexpr Colour steel{0.80, 0.84, 0.88};
}  // namespace palette

// An ARGB32 picture and its drawing context; both live exactly as long as the Picture.
class Picture {
 public:
  Picture(int width, int height);
  ~Picture();
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;

  cairo_t* cr() const { return cr_; }
  int width() const { return width_; }
  int height() const { return height_; }
  // Writes the picture as PNG; false (after one line on stderr) when that fails.
  bool save(const std::string& path) const;

 private:
  int width_;
  int height_;
  cairo_surface_t* surface_;
  cairo_t* cr_;
};

void setColour(cairo_t* cr, Colour c, double alpha = 1.0);

// Path builders: they add to the current path and draw nothing.
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double radius);
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);

// Fills the current path with `fill`, lit from above (lighter at the top, darker at the
// bottom of the path's extents), then strokes it with the dark outline. Consumes the path.
void shadedOutlined(cairo_t* cr, Colour fill, double outlineWidth);
// The same with a flat fill.
void flatOutlined(cairo_t* cr, Colour fill, double outlineWidth);
// Strokes the current path `width` wide in `colour` inside a dark outline `outlineWidth` wide
// on each side: wires, ribbons, motion marks. Consumes the path.
void outlinedStroke(cairo_t* cr, Colour colour, double width, double outlineWidth);
// A soft white highlight: an ellipse fading from `alpha` at its centre to nothing.
void gloss(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha);

}  // namespace assetgen
