#pragma once

#include <cairo.h>

#include <vector>

#include "tools/assetgen/output.h"

namespace assetgen {

// An item of the cutting board and how it is cut. Its pictures are drawn with the origin at
// their centre, which the game places at the item's spot on the board.
struct SlicedItem {
  const char* prefix;         // "kakdi" gives kakdi1.png, kakdi2.png, ...
  int width, height;          // every picture of the item has this size
  std::vector<double> cutsX;  // screen x of each stroke's cut line, in stroke order
  Colour flesh;               // the inside, shown in the slits
  double outlineWidth;
  void (*shapePath)(cairo_t*);  // adds the item's silhouette to the path
  void (*drawWhole)(cairo_t*);  // draws the uncut item
};

// Writes <prefix>1.png (whole) to <prefix>N+1.png (all N cuts); picture n + 1 shows the cuts of
// strokes 1 to n, each a slit through the whole item exactly at its cut line.
void writeCutSeries(Output& out, const SlicedItem& item);

// Screen x of the item's centre on the board: a cut at screen x lies at picture
// x = cutX - kItemCentreX + width / 2.
inline constexpr double kItemCentreX = 390;

}  // namespace assetgen
