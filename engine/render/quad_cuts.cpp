/*
 * Cuts quads so that hidden or empty areas need not be drawn. partsAround() works on boxes alone,
 * while pieceQuads() clips each piece to the part of the picture the quad shows and maps it back
 * onto the quad's edges.
 */
#include "engine/render/quad_cuts.h"

#include <algorithm>
#include <cmath>

namespace engine {

// The side strips take the full height and the other two only the hidden box's width, so none
// overlap. For 0,0..10,10 around 2,3..6,10 the result is three strips, with none at max_y.
size_t partsAround(const Box& q, const Box& hidden, Box out[4]) {
  size_t n = 0;
  if (q.min_x < hidden.min_x) out[n++] = {q.min_x, q.min_y, hidden.min_x, q.max_y};
  if (hidden.max_x < q.max_x) out[n++] = {hidden.max_x, q.min_y, q.max_x, q.max_y};
  if (q.min_y < hidden.min_y) out[n++] = {hidden.min_x, q.min_y, hidden.max_x, hidden.min_y};
  if (hidden.max_y < q.max_y) out[n++] = {hidden.min_x, hidden.max_y, hidden.max_x, q.max_y};
  return n;
}

bool pieceQuads(const Vertex c[4], const Box& box, const std::vector<CoverPiece>& pieces, int width,
                int height, std::vector<PieceQuad>* out) {
  out->clear();
  if (!texturedAlongEdges(c)) return false;
  const float ua = c[0].u, ub = c[1].u, va = c[0].v, vb = c[2].v;
  if (ua == ub || va == vb) return false;
  const float span = std::max(box.max_x - box.min_x, box.max_y - box.min_y);
  // In a parallelogram corner 3 equals c1 + c2 - c0; the tolerance grows with the quad's size to
  // absorb float rounding.
  if (std::abs(c[3].x - (c[1].x + c[2].x - c[0].x)) > span * 1e-5f ||
      std::abs(c[3].y - (c[1].y + c[2].y - c[0].y)) > span * 1e-5f)
    return false;
  if (!oneColour(c)) return false;

  const float w = static_cast<float>(width), h = static_cast<float>(height);
  const float u_lo = std::min(ua, ub), u_hi = std::max(ua, ub);
  const float v_lo = std::min(va, vb), v_hi = std::max(va, vb);
  // The point of the quad at fractions (s, t) along its edges 0-1 and 0-2; pieces that share
  // an edge compute its ends from the same fractions, so no pixel between them is lost or
  // drawn twice.
  auto at = [c](float s, float t, float u, float v) {
    Vertex p = c[0];
    p.x = lerp(lerp(c[0].x, c[1].x, s), lerp(c[2].x, c[3].x, s), t);
    p.y = lerp(lerp(c[0].y, c[1].y, s), lerp(c[2].y, c[3].y, s), t);
    p.u = u, p.v = v;
    return p;
  };
  for (const CoverPiece& piece : pieces) {
    const float u0 = std::max(u_lo, static_cast<float>(piece.x) / w);
    const float u1 = std::min(u_hi, static_cast<float>(piece.x + piece.width) / w);
    const float v0 = std::max(v_lo, static_cast<float>(piece.y) / h);
    const float v1 = std::min(v_hi, static_cast<float>(piece.y + piece.height) / h);
    // Pieces outside the shown part are dropped, so true with an empty `out` means there is
    // nothing to draw.
    if (u0 >= u1 || v0 >= v1) continue;
    // Mirrored pictures work too: with ua = 1 and ub = 0, u 0.25..0.5 gives s 0.75..0.5.
    const float s0 = (u0 - ua) / (ub - ua), s1 = (u1 - ua) / (ub - ua);
    const float t0 = (v0 - va) / (vb - va), t1 = (v1 - va) / (vb - va);
    PieceQuad& q = out->emplace_back();
    q.corners[0] = at(s0, t0, u0, v0);
    q.corners[1] = at(s1, t0, u1, v0);
    q.corners[2] = at(s0, t1, u0, v1);
    q.corners[3] = at(s1, t1, u1, v1);
    q.box = boxOf(q.corners);
    q.opaque = piece.opaque;
  }
  return true;
}

}  // namespace engine
