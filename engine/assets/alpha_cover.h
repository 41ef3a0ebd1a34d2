#pragma once

#include <cstdint>
#include <vector>

#include "engine/assets/image.h"

namespace engine {

// A rectangle of a picture's texels, and whether every texel that linear filtering reads for
// a sample inside it is fully opaque.
struct CoverPiece {
  int x, y, width, height;
  bool opaque;
  constexpr bool operator==(const CoverPiece&) const = default;
};

// Where a picture has something to draw. Fill rate is what a frame of large pictures costs,
// and much of a picture is often margin, holes or solid interior: on a grid of cells, a cell
// whose texels are all fully transparent (with the texels beside it that linear filtering
// reads) changes no pixel under "over" and is left out; one whose texels are all fully
// opaque gives, drawn without blending, the pixels blending gives. Neighbouring cells of one
// kind are joined into larger pieces.
class AlphaCover {
 public:
  static constexpr int kCell = 32;
  // Texels a piece must save, left out or drawn unblended, to be worth the quad it costs.
  static constexpr int kTexelsPerPiece = 1024;

  enum Kind : uint8_t { kEmpty, kPartial, kOpaque };
  static int columns(int width) { return (width + kCell - 1) / kCell; }
  static int rows(int height) { return (height + kCell - 1) / kCell; }

  AlphaCover() = default;
  explicit AlphaCover(const Image& image);
  // The cover of a picture whose cells' kinds are known otherwise (what was drawn into a render
  // target), row by row from the top; a cell is opaque only if the texels beside it that a
  // linear sample reads are opaque too. Kinds of the wrong count give an empty cover.
  AlphaCover(int width, int height, const std::vector<Kind>& kinds);

  // Every texel fully opaque (false for an empty picture).
  bool opaque() const { return opaque_; }
  // The pieces to draw in place of the whole picture, the opaque ones first; empty when drawing
  // the picture whole costs less (nothing to leave out, or too little for the quads).
  const std::vector<CoverPiece>& pieces() const { return pieces_; }

 private:
  void build(int width, int height, const std::vector<Kind>& kinds);

  bool opaque_ = false;
  std::vector<CoverPiece> pieces_;
};

}  // namespace engine
