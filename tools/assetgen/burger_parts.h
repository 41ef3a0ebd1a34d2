#pragma once

#include <cairo.h>

#include "tools/assetgen/paint.h"

// The burger's parts seen from the side, as the assembly step stacks them, at the stack's own
// size (pixels = design units at scale 1). Each draws centred on the current origin, y down,
// unless its comment says otherwise; callers translate (and scale, for buttons) first.
namespace assetgen {

// A layer is about 30 units of the stack; each part is drawn a little thicker so that the
// layer above overlaps it and no gap shows.
void drawPatty(cairo_t* cr);
void drawChickenFillet(cairo_t* cr);
void drawCheeseSlice(cairo_t* cr);
// Two lettuce leaves that differ, so that neighbouring lettuce layers read as two.
void drawLettuce(cairo_t* cr, int variant);
void drawTomatoSlices(cairo_t* cr);
void drawCucumberSlices(cairo_t* cr);
// Two arrangements of the stove's fried onion rings, lying flat; their holes show the rings'
// far inner walls, so that the layer leaves no gap in the stack.
void drawOnionRings(cairo_t* cr, int variant);
// A ribbon of ketchup with drips, `grown` 0..1 of its full width (the pour grows it).
void drawSauceRibbon(cairo_t* cr, double grown);

// The seven bun tops, numbered 1 to 7. The origin is the middle of the dome's bottom edge;
// the dome rises kBunTopHeight above it.
inline constexpr int kBunTopStyles = 7;
inline constexpr double kBunTopHeight = 118;
void drawBunTop(cairo_t* cr, int style);
// The bottom bun; the origin is the middle of its cut top face, the bun hangs below it by
// kBunBottomHeight.
inline constexpr double kBunBottomHeight = 70;
void drawBunBottom(cairo_t* cr);

// A red squeeze bottle of ketchup standing upright, nozzle up, about 210 units tall; the
// origin is the middle of its body. `squeeze` 0..1 pinches the body.
void drawKetchupBottle(cairo_t* cr, double squeeze);
// Where the nozzle's tip lies relative to the bottle's origin when upright.
inline constexpr double kBottleNozzleY = -106;

}  // namespace assetgen
