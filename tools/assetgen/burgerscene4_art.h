#pragma once

#include "tools/assetgen/output.h"

// The pictures and the sound of the assembly step, one writer per subject; writeAssemblyArt
// (output.h) runs them all.
namespace assetgen {

void writeAssemblyBackdrops(Output& out);
void writeAssemblyControls(Output& out);
void writeAssemblyStrips(Output& out);
void writeDecorations(Output& out);
void writeStackArt(Output& out);
void writeSaucePour(Output& out);
void writeEatingArt(Output& out);

// decorate0.png to decorate7.png: the decoration strip's buttons (at 0.2 and 0.3) and the
// decorations beside the burger (at 0.6 and 0.7). The strip's row arithmetic rests on them.
inline constexpr int kDecorationWidth = 580;
inline constexpr int kDecorationHeight = 430;

// Drawing helpers of the step's pictures.
// A glossy rounded tile filling the rectangle (x, y, w, h), its drop shadow included: the face
// of the step's buttons.
void tile(cairo_t* cr, double x, double y, double w, double h, Colour face);

// Adds a five-pointed star to the path, point up.
void starPath(cairo_t* cr, double cx, double cy, double outer, double inner);
// Strokes the current path `width` wide in `c` over a wider dark outline; consumes the path.
void outlinedStroke(cairo_t* cr, Colour c, double width);
// Adds `motif` at (x, y) in staggered rows dy apart, dx apart in a row, from `top` to `bottom`
// and 0 to `width`: the prints of cloths and walls.
void printedPattern(cairo_t* cr, double top, double bottom, double width, double dx, double dy,
                    void (*motif)(cairo_t*, double, double));

}  // namespace assetgen
