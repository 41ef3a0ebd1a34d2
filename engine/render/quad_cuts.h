#pragma once

#include <cstddef>
#include <vector>

#include "engine/assets/alpha_cover.h"
#include "engine/render/quad_geometry.h"

namespace engine {

// Quads cut into smaller ones that draw the same pixels: around what an opaque quad hides, and
// into the pieces of a picture that have something to draw.

// What shows of `quad` around `hidden`, a box inside it: the strips left and right of it, then
// below and above it, in `out`; returns how many (0 when nothing shows).
size_t partsAround(const Box& quad, const Box& hidden, Box out[4]);

// One piece of a picture as a quad of its own.
struct PieceQuad {
  Vertex corners[4];
  Box box;
  bool opaque;  // every texel it samples is fully opaque
};

// The quads drawing the `pieces` of a picture of width x height texels (AlphaCover's, rows
// from the top) that the quad `c` (its box `box`) shows, in `out`, in the pieces' order.
// Pieces are cut along the quad's edges, so it must show the picture along them, as a
// parallelogram (an affine image of it), in one colour; false when it does not, and the quad
// is to be drawn whole.
bool pieceQuads(const Vertex c[4], const Box& box, const std::vector<CoverPiece>& pieces, int width,
                int height, std::vector<PieceQuad>* out);

}  // namespace engine
