#include "engine/render/gl_renderer.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/assets/alpha_cover.h"
#include "engine/assets/atlas_page.h"
#include "engine/assets/texture.h"
#include "engine/core/log.h"
#include "engine/render/gl_program.h"

namespace engine {

namespace {

// 16-bit indices address at most 65536 vertices; a longer run is split.
constexpr size_t kMaxQuads = 4096;

unsigned nextContextId() {
  static unsigned counter = 0;
  return ++counter;
}

constexpr BlendFunc kOpaque{blend::ONE, blend::ZERO};
bool isOpaqueCopy(BlendFunc b) { return b == kOpaque; }

// A run is looked for among the last few only: the search is per quad.
constexpr size_t kLookBack = 8;
// Below this many pixels an opaque quad is not worth a draw call of its own: blending it
// costs less than the call.
constexpr float kOpaqueMinPixels = 256 * 256;
// Draw calls a frame may take before unblended runs give their own calls up.
constexpr int kDrawBudget = 3;
// Below this many pixels a quad is drawn whole rather than as the pieces of its picture.
constexpr float kPiecesMinPixels = 128 * 128;
// An opaque quad of at least this many pixels cuts what it hides out of the quads queued
// before it, at most kMaxHiders times a batch (each looks at every queued quad).
constexpr float kHiderMinPixels = 64 * 64;
constexpr int kMaxHiders = 64;

unsigned nextPageEpoch() {
  static unsigned counter = 0;
  return ++counter;
}

// The picture with `pad` copies of its outermost rows and columns around it.
Image withReplicatedEdges(const Image& image, int pad) {
  const int w = image.width(), h = image.height();
  Image out(w + 2 * pad, h + 2 * pad);
  for (int y = 0; y < out.height(); ++y) {
    const int sy = std::clamp(y - pad, 0, h - 1);
    uint8_t* row = out.pixel(0, y);
    const uint8_t* src = image.pixel(0, sy);
    for (int x = 0; x < pad; ++x) std::memcpy(row + x * 4, src, 4);
    std::memcpy(row + pad * 4, src, static_cast<size_t>(w) * 4);
    for (int x = pad + w; x < out.width(); ++x) std::memcpy(row + x * 4, src + (w - 1) * 4, 4);
  }
  return out;
}

// The texture deleter is one plain function for all textures; it finds the renderer that
// uploaded the handle among the live ones.
std::vector<GlRenderer*>& liveRenderers() {
  static std::vector<GlRenderer*> renderers;
  return renderers;
}

void deleteGpuTexture(unsigned handle) {
  for (GlRenderer* r : liveRenderers())
    if (r->deleteTexture(handle)) return;
}

}  // namespace

GlRenderer::GlRenderer() : context_id_(nextContextId()) {
  staging_.reserve(kMaxQuads * 4);
  liveRenderers().push_back(this);
  Texture::setGpuDeleter(&deleteGpuTexture);
}

GlRenderer::~GlRenderer() {
  if (Renderer::current() == this) Renderer::setCurrent(nullptr);
  std::erase(liveRenderers(), this);
  // The context may already be gone, so nothing is deleted; textures and pages that outlive
  // the renderer just forget their handles.
  for (auto& [handle, entry] : uploaded_) {
    if (entry.texture) entry.texture->contextLost();
    if (entry.page) entry.page->contextLost();
  }
}

GlRenderer* GlRenderer::currentGl() { return dynamic_cast<GlRenderer*>(Renderer::current()); }

bool GlRenderer::ensureGlObjects() {
  if (gl_ready_) return true;
  if (gl_failed_) return false;
  for (int tinted = 0; tinted < 2; ++tinted) {
    programs_[tinted] = buildQuadProgram(tinted == 1);
    if (!programs_[tinted]) {
      if (tinted) glDeleteProgram(programs_[0]);
      programs_[0] = 0;
      gl_failed_ = true;
      return false;
    }
    u_proj_[tinted] = glGetUniformLocation(programs_[tinted], "u_proj");
    glUseProgram(programs_[tinted]);
    glUniform1i(glGetUniformLocation(programs_[tinted], "u_tex"), 0);
    proj_dirty_[tinted] = true;
  }
  gl_program_ = 1;

  std::vector<uint16_t> indices(kMaxQuads * 6);
  for (size_t q = 0; q < kMaxQuads; ++q) {
    const auto base = static_cast<uint16_t>(q * 4);
    const uint16_t quad[6] = {base,
                              static_cast<uint16_t>(base + 1),
                              static_cast<uint16_t>(base + 2),
                              static_cast<uint16_t>(base + 2),
                              static_cast<uint16_t>(base + 1),
                              static_cast<uint16_t>(base + 3)};
    std::copy(quad, quad + 6, indices.begin() + static_cast<ptrdiff_t>(q * 6));
  }
  GLuint buffers[2];
  glGenBuffers(2, buffers);
  vbo_ = buffers[0];
  ibo_ = buffers[1];
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint16_t)),
               indices.data(), GL_STATIC_DRAW);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(kMaxQuads * 4 * sizeof(Vertex)), nullptr,
               GL_STREAM_DRAW);
  glEnableVertexAttribArray(kAttribPos);
  glEnableVertexAttribArray(kAttribUv);
  glEnableVertexAttribArray(kAttribColor);
  glVertexAttribPointer(kAttribPos, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<const void*>(offsetof(Vertex, x)));
  glVertexAttribPointer(kAttribUv, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<const void*>(offsetof(Vertex, u)));
  glVertexAttribPointer(kAttribColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                        reinterpret_cast<const void*>(offsetof(Vertex, color)));

  // Flat colour is drawn through a white texel, so it batches like any picture.
  const uint8_t white[4] = {255, 255, 255, 255};
  glGenTextures(1, &white_);
  glBindTexture(GL_TEXTURE_2D, white_);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  bound_texture_ = white_;

  glActiveTexture(GL_TEXTURE0);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &max_texture_size_);
  // Pictures made in memory (labels) are never larger than this context can draw.
  if (max_texture_size_ > 0 && max_texture_size_ < Texture::maxSize())
    Texture::setMaxSize(max_texture_size_);
  gl_blend_on_ = false;
  glDisable(GL_BLEND);
  gl_blend_ = {0, 0};
  gl_mask_ = ColorMask{};
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  gl_ready_ = true;
  return true;
}

int GlRenderer::maxTextureSize() {
  ensureGlObjects();
  return max_texture_size_;
}

void GlRenderer::invalidateContext() {
  for (auto& [handle, entry] : uploaded_) {
    if (entry.texture) entry.texture->contextLost();
    if (entry.page) entry.page->contextLost();
  }
  uploaded_.clear();
  refused_.clear();
  target_alpha_.clear();
  run_count_ = queued_quads_ = 0;
  targets_.clear();
  pending_clears_.clear();
  gl_ready_ = gl_failed_ = false;
  programs_[0] = programs_[1] = 0;
  vbo_ = ibo_ = white_ = 0;
  bound_texture_ = 0;
  gl_program_ = -1;
  context_id_ = nextContextId();
}

void GlRenderer::beginFrame(int pixels_w, int pixels_h, Size design) {
  draw_calls_ = clears_ = 0;
  quads_ = 0;
  targets_.clear();
  if (pixels_w <= 0 || pixels_h <= 0 || design.width <= 0 || design.height <= 0) {
    log("renderer: frame of %dx%d pixels for a %gx%g design is empty; nothing is drawn", pixels_w,
        pixels_h, design.width, design.height);
    return;
  }
  if (!ensureGlObjects()) return;
  // The surface may have bound a texture of its own since the last frame (a resize does).
  bound_texture_ = 0;
  targets_.push_back({screen_fbo_, pixels_w, pixels_h, design, nullptr});
  bindTarget(targets_.back());
}

void GlRenderer::endFrame() {
  flush();
  draw_calls_last_frame_ = draw_calls_;
  quads_last_frame_ = quads_;
}

void GlRenderer::clear(float r, float g, float b, float a) {
  if (targets_.empty()) return;
  // What is queued for this target would be cleared away.
  run_count_ = queued_quads_ = 0;
  const Target& t = targets_.back();
  dropClear(t.fbo);
  pending_clears_.push_back({t.fbo, t.texture, {r, g, b, a}});
  if (t.texture) noteClear(t.texture, a);
}

void GlRenderer::noteClear(const Texture* target, float alpha) {
  TargetAlpha& known = target_alpha_[target];
  known.kinds.assign(static_cast<size_t>(AlphaCover::columns(target->pixelsWide())) *
                         static_cast<size_t>(AlphaCover::rows(target->pixelsHigh())),
                     alpha >= 1 ? AlphaCover::kOpaque : AlphaCover::kPartial);
  known.changed = true;
}

void GlRenderer::noteAlphaLowered(const Bounds& box) {
  const Texture* target = targets_.back().texture;
  auto it = target_alpha_.find(target);
  if (it == target_alpha_.end()) return;
  // In pixels, picture rows from the top, one more all round: a linear sample of a cell's
  // edge reads the pixel beside it.
  const int w = target->pixelsWide(), h = target->pixelsHigh();
  const int columns = AlphaCover::columns(w), rows = AlphaCover::rows(h);
  const float x0 = box.min_x * pixels_per_unit_x_ - 1, x1 = box.max_x * pixels_per_unit_x_ + 1;
  const float y0 = static_cast<float>(h) - box.max_y * pixels_per_unit_y_ - 1;
  const float y1 = static_cast<float>(h) - box.min_y * pixels_per_unit_y_ + 1;
  auto cell = [](float p, int count) {
    return std::clamp(static_cast<int>(std::floor(p / AlphaCover::kCell)), 0, count - 1);
  };
  for (int cy = cell(y0, rows); cy <= cell(y1, rows); ++cy)
    for (int cx = cell(x0, columns); cx <= cell(x1, columns); ++cx)
      it->second.kinds[static_cast<size_t>(cy) * columns + cx] = AlphaCover::kPartial;
  it->second.changed = true;
}

const AlphaCover* GlRenderer::targetCover(const Texture* texture) {
  auto it = target_alpha_.find(texture);
  if (it == target_alpha_.end()) return nullptr;
  TargetAlpha& known = it->second;
  if (known.changed)
    known.cover = AlphaCover(texture->pixelsWide(), texture->pixelsHigh(), known.kinds);
  known.changed = false;
  return &known.cover;
}

void GlRenderer::sendClear(unsigned fbo) {
  auto it = std::find_if(pending_clears_.begin(), pending_clears_.end(),
                         [fbo](const PendingClear& c) { return c.fbo == fbo; });
  if (it == pending_clears_.end()) return;
  const bool elsewhere = targets_.empty() || targets_.back().fbo != fbo;
  if (elsewhere) glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  ++clears_;
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  gl_mask_ = ColorMask{};
  glClearColor(it->rgba[0], it->rgba[1], it->rgba[2], it->rgba[3]);
  glClear(GL_COLOR_BUFFER_BIT);
  if (elsewhere)
    glBindFramebuffer(GL_FRAMEBUFFER, targets_.empty() ? screen_fbo_ : targets_.back().fbo);
  pending_clears_.erase(it);
}

void GlRenderer::sendClearOf(const Texture* texture) {
  for (const PendingClear& c : pending_clears_)
    if (c.texture == texture) return sendClear(c.fbo);
}

void GlRenderer::dropClear(unsigned fbo) {
  std::erase_if(pending_clears_, [fbo](const PendingClear& c) { return c.fbo == fbo; });
}

void GlRenderer::pushTarget(unsigned fbo, int pixels_w, int pixels_h, Size design,
                            const Texture* texture) {
  if (!ensureGlObjects()) return;
  drawQueued();
  targets_.push_back({fbo, pixels_w, pixels_h, design, texture});
  bindTarget(targets_.back());
}

void GlRenderer::popTarget() {
  if (targets_.empty()) return;
  drawQueued();
  targets_.pop_back();
  if (!targets_.empty())
    bindTarget(targets_.back());
  else if (gl_ready_)
    glBindFramebuffer(GL_FRAMEBUFFER, screen_fbo_);
}

void GlRenderer::bindTarget(const Target& t) {
  glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
  glViewport(0, 0, t.width, t.height);
  proj_dirty_[0] = proj_dirty_[1] = true;
  const float ux = t.design.width / static_cast<float>(t.width);
  const float uy = t.design.height / static_cast<float>(t.height);
  pixels_per_unit2_ = 1.f / (ux * uy);
  pixels_per_unit_x_ = static_cast<float>(t.width) / t.design.width;
  pixels_per_unit_y_ = static_cast<float>(t.height) / t.design.height;
}

bool GlRenderer::isOpenTarget(const Texture* texture) const {
  for (const Target& t : targets_)
    if (t.texture == texture) return true;
  return false;
}

void GlRenderer::setColorMask(ColorMask mask) { mask_ = mask; }

GlRenderer::Bounds GlRenderer::boundsOf(const Vertex c[4]) {
  GlRenderer::Bounds box{c[0].x, c[0].y, c[0].x, c[0].y};
  for (int i = 1; i < 4; ++i) {
    box.min_x = std::min(box.min_x, c[i].x), box.max_x = std::max(box.max_x, c[i].x);
    box.min_y = std::min(box.min_y, c[i].y), box.max_y = std::max(box.max_y, c[i].y);
  }
  return box;
}

namespace {

bool axisAligned(const Vertex c[4]) {
  return c[0].y == c[1].y && c[2].y == c[3].y && c[0].x == c[2].x && c[1].x == c[3].x &&
         c[0].x != c[1].x && c[0].y != c[2].y;
}

bool oneColour(const Vertex c[4]) {
  return c[1].color == c[0].color && c[2].color == c[0].color && c[3].color == c[0].color;
}

// Exact at both ends (s = 0 gives a, s = 1 gives b) and along an edge where a and b are one
// value, so that an axis-aligned quad's pieces are axis-aligned too.
float lerp(float a, float b, float s) { return a == b ? a : a * (1.f - s) + b * s; }

// The point (x, y) of the axis-aligned quad c, with its texture coordinate.
Vertex pointOf(const Vertex c[4], float x, float y) {
  const float s = x == c[0].x ? 0.f : x == c[1].x ? 1.f : (x - c[0].x) / (c[1].x - c[0].x);
  const float t = y == c[0].y ? 0.f : y == c[2].y ? 1.f : (y - c[0].y) / (c[2].y - c[0].y);
  Vertex p = c[0];
  p.x = x, p.y = y;
  p.u = lerp(lerp(c[0].u, c[1].u, s), lerp(c[2].u, c[3].u, s), t);
  p.v = lerp(lerp(c[0].v, c[1].v, s), lerp(c[2].v, c[3].v, s), t);
  return p;
}

}  // namespace

void GlRenderer::drawQuad(const Vertex corners[4], Texture* texture, BlendFunc blend) {
  if (targets_.empty() || !corners) return;
  const Bounds box = boundsOf(corners);
  const Size design = targets_.back().design;
  if (box.max_x <= 0 || box.max_y <= 0 || box.min_x >= design.width || box.min_y >= design.height)
    return;
  // Fully transparent "over" leaves every pixel as it is.
  if (blend == blend::NORMAL && corners[0].color.a == 0 && corners[1].color.a == 0 &&
      corners[2].color.a == 0 && corners[3].color.a == 0)
    return;
  // "Over" keeps an opaque pixel opaque; anything else may lower a render target's alpha.
  if (targets_.back().texture && mask_.a && blend != blend::NORMAL) noteAlphaLowered(box);
  const Source src = resolveTexture(texture);
  if (!src.texture) return;
  const AlphaCover* cover = !texture                    ? nullptr
                            : texture->is_render_target ? targetCover(texture)
                                                        : &texture->cover();
  if (cover && blend == blend::NORMAL &&
      queuePieces(corners, *cover, texture->pixelsWide(), texture->pixelsHigh(), src, box))
    return;
  queueQuad(corners, src, blend, box, cover && cover->opaque());
}

bool GlRenderer::queuePieces(const Vertex c[4], const AlphaCover& cover, int width, int height,
                             const Source& src, const Bounds& box) {
  const std::vector<CoverPiece>& pieces = cover.pieces();
  if (pieces.empty()) return false;
  // A small quad costs less drawn whole than as several.
  if ((box.max_x - box.min_x) * (box.max_y - box.min_y) * pixels_per_unit2_ < kPiecesMinPixels)
    return false;
  // Pieces are cut along the quad's edges: u must run along one pair of edges and v along the
  // other, the quad must be a parallelogram (an affine image of the picture) and of one colour.
  if (c[0].v != c[1].v || c[2].v != c[3].v || c[0].u != c[2].u || c[1].u != c[3].u) return false;
  const float ua = c[0].u, ub = c[1].u, va = c[0].v, vb = c[2].v;
  if (ua == ub || va == vb) return false;
  const float span = std::max(box.max_x - box.min_x, box.max_y - box.min_y);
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
  const Size design = targets_.back().design;
  for (const CoverPiece& piece : pieces) {
    const float u0 = std::max(u_lo, static_cast<float>(piece.x) / w);
    const float u1 = std::min(u_hi, static_cast<float>(piece.x + piece.width) / w);
    const float v0 = std::max(v_lo, static_cast<float>(piece.y) / h);
    const float v1 = std::min(v_hi, static_cast<float>(piece.y + piece.height) / h);
    if (u0 >= u1 || v0 >= v1) continue;
    const float s0 = (u0 - ua) / (ub - ua), s1 = (u1 - ua) / (ub - ua);
    const float t0 = (v0 - va) / (vb - va), t1 = (v1 - va) / (vb - va);
    const Vertex q[4] = {at(s0, t0, u0, v0), at(s1, t0, u1, v0), at(s0, t1, u0, v1),
                         at(s1, t1, u1, v1)};
    const Bounds piece_box = boundsOf(q);
    if (piece_box.max_x <= 0 || piece_box.max_y <= 0 || piece_box.min_x >= design.width ||
        piece_box.min_y >= design.height)
      continue;
    queueQuad(q, src, blend::NORMAL, piece_box, piece.opaque);
  }
  return true;
}

void GlRenderer::queueQuad(const Vertex corners[4], const Source& src, BlendFunc blend,
                           const Bounds& box, bool opaque) {
  const Size design = targets_.back().design;
  if (queued_quads_ >= kMaxQuads) drawQueued();

  // The states the quad may be drawn in without a change to its pixels, the cheapest first:
  // an opaque untinted picture needs no blending, an untinted one no colour multiply.
  bool white = true;
  for (int i = 0; i < 4; ++i) white = white && corners[i].color == Color4B{};
  State states[3];
  size_t count = 0;
  const float area = (box.max_x - box.min_x) * (box.max_y - box.min_y) * pixels_per_unit2_;
  const bool unblended = white && opaque && blend == blend::NORMAL;
  if (unblended) states[count++] = State{src.texture, kOpaque, false, mask_};
  if (white) states[count++] = State{src.texture, blend, false, mask_};
  states[count++] = State{src.texture, blend, true, mask_};
  // An opaque quad over the whole target hides everything queued before it; a smaller one
  // what lies under it.
  const bool axis_aligned = corners[0].y == corners[1].y && corners[2].y == corners[3].y &&
                            corners[0].x == corners[2].x && corners[1].x == corners[3].x;
  if (unblended && axis_aligned && mask_ == ColorMask{} && box.min_x <= 0 && box.min_y <= 0 &&
      box.max_x >= design.width && box.max_y >= design.height) {
    run_count_ = queued_quads_ = 0;
    dropClear(targets_.back().fbo);
  } else if (unblended && axis_aligned && mask_ == ColorMask{} && area >= kHiderMinPixels &&
             hiders_ < kMaxHiders) {
    ++hiders_;
    hideUnder(box);
  }
  Vertex mapped[4];
  for (int i = 0; i < 4; ++i) {
    mapped[i] = corners[i];
    // Nodes give coordinates of the picture (v = 0 its top row); they become coordinates of
    // the GL texture, whose rows start at the bottom for render targets.
    mapped[i].u = src.u0 + corners[i].u * src.du;
    mapped[i].v = src.flip ? 1.f - corners[i].v : src.v0 + corners[i].v * src.dv;
  }
  const bool one_to_one =
      src.texture == white_ || (axis_aligned && mapsTexelsToPixels(mapped, src));
  const size_t at = findRun(states, count, box, one_to_one);
  if (at == run_count_) {
    // A new run: a small opaque quad is not worth a draw call without blending of its own.
    const State& state = unblended && area < kOpaqueMinPixels ? states[1] : states[0];
    if (run_count_ == runs_.size()) runs_.emplace_back();
    Run& run = runs_[run_count_++];
    run.state = state;
    run.state.nearest = true;
    run.bounds = box;
    run.boxes.clear();
    run.pixels = 0;
    run.vertices.clear();
  }
  Run& run = runs_[at];
  run.bounds = Bounds{std::min(run.bounds.min_x, box.min_x), std::min(run.bounds.min_y, box.min_y),
                      std::max(run.bounds.max_x, box.max_x), std::max(run.bounds.max_y, box.max_y)};
  if (run.boxes.size() <= Run::kBoxes) run.boxes.push_back(box);
  run.pixels += area;
  run.vertices.insert(run.vertices.end(), mapped, mapped + 4);
  // A run samples with nearest filtering while every quad in it maps texels to pixels one to
  // one.
  run.state.nearest = run.state.nearest && one_to_one;
  ++queued_quads_;
}

void GlRenderer::hideUnder(const Bounds& box) {
  for (size_t r = 0; r < run_count_; ++r) {
    Run& run = runs_[r];
    if (!run.bounds.overlaps(box)) continue;
    std::vector<Vertex>& vs = run.vertices;
    bool cut_any = false;
    for (size_t q = 0; q + 4 <= vs.size();) {
      const Vertex* c = &vs[q];
      const Bounds qb = boundsOf(c);
      // Each cut adds at most three quads, which the index buffer must still number.
      if (!qb.overlaps(box) || !axisAligned(c) || !oneColour(c) || queued_quads_ + 3 >= kMaxQuads) {
        q += 4;
        continue;
      }
      // What shows of it: the strips left and right of the box, then below and above it.
      const float x0 = std::max(qb.min_x, box.min_x), x1 = std::min(qb.max_x, box.max_x);
      const float y0 = std::max(qb.min_y, box.min_y), y1 = std::min(qb.max_y, box.max_y);
      Bounds parts[4];
      size_t n = 0;
      if (qb.min_x < x0) parts[n++] = {qb.min_x, qb.min_y, x0, qb.max_y};
      if (x1 < qb.max_x) parts[n++] = {x1, qb.min_y, qb.max_x, qb.max_y};
      if (qb.min_y < y0) parts[n++] = {x0, qb.min_y, x1, y0};
      if (y1 < qb.max_y) parts[n++] = {x0, y1, x1, qb.max_y};
      Vertex cut[16];
      for (size_t i = 0; i < n; ++i) {
        const Bounds& b = parts[i];
        cut[i * 4 + 0] = pointOf(c, b.min_x, b.min_y);
        cut[i * 4 + 1] = pointOf(c, b.max_x, b.min_y);
        cut[i * 4 + 2] = pointOf(c, b.min_x, b.max_y);
        cut[i * 4 + 3] = pointOf(c, b.max_x, b.max_y);
      }
      run.pixels -= (x1 - x0) * (y1 - y0) * pixels_per_unit2_;
      // The parts keep the quad's place: painter's order matters where they overlap others.
      const auto at = vs.begin() + static_cast<ptrdiff_t>(q);
      vs.erase(at, at + 4);
      vs.insert(vs.begin() + static_cast<ptrdiff_t>(q), cut, cut + n * 4);
      queued_quads_ = queued_quads_ + n - 1;
      q += n * 4;
      cut_any = true;
    }
    if (!cut_any) continue;
    run.boxes.clear();
    for (size_t q = 0; q + 4 <= vs.size() && run.boxes.size() <= Run::kBoxes; q += 4)
      run.boxes.push_back(boundsOf(&vs[q]));
  }
}

size_t GlRenderer::findRun(const State* states, size_t count, const Bounds& box,
                           bool one_to_one) const {
  // The quad may join any run that nothing queued after it overlaps; of those, the one of its
  // cheapest state. Boxes that only touch share no pixel: a pixel centre on an edge they
  // share goes to one side only, and snapping to the rasteriser's grid keeps their order.
  // The quad does not turn a run that samples nearest to linear filtering: it starts a run
  // of its own, which the budget may merge again (mergeRunsOverBudget).
  const size_t oldest = run_count_ > kLookBack ? run_count_ - kLookBack : 0;
  // Ranked by state, then by filter: a quad that maps one to one keeps looking past a linear
  // run for a nearest one of the same state.
  size_t best = run_count_, best_rank = 2 * count;
  for (size_t i = run_count_; i > oldest; --i) {
    const Run& run = runs_[i - 1];
    State linear = run.state;
    linear.nearest = false;
    if (one_to_one || !run.state.nearest)
      for (size_t k = 0; k < count; ++k)
        if (linear == states[k]) {
          const size_t rank = 2 * k + (one_to_one && !run.state.nearest ? 1 : 0);
          if (rank < best_rank) best = i - 1, best_rank = rank;
          break;
        }
    if (best_rank == 0 || run.overlaps(box)) break;
  }
  return best;
}

bool GlRenderer::Run::overlaps(const Bounds& box) const {
  if (!bounds.overlaps(box)) return false;
  // Past kBoxes quads only the run's bounds are known.
  if (boxes.size() > kBoxes) return true;
  return std::any_of(boxes.begin(), boxes.end(), [&](const Bounds& b) { return b.overlaps(box); });
}

bool GlRenderer::mapsTexelsToPixels(const Vertex c[4], const Source& src) const {
  // Corners 0-1 and 2-3 are the quad's bottom and top edges, 0-2 and 1-3 its sides: along
  // each, one texture coordinate must stay as it is, the other follow the pixels one to one,
  // in either direction (a picture flipped or turned half round is still one to one).
  if (c[0].v != c[1].v || c[2].v != c[3].v || c[0].u != c[2].u || c[1].u != c[3].u) return false;
  // Far below what shows in a channel: a sample this far off a texel centre changes a
  // channel by less than 255 / 1024 under linear filtering.
  constexpr float kTolerance = 1.f / 1024;
  auto whole = [](float a) { return std::abs(a - std::round(a)) <= kTolerance; };
  const float x0 = c[0].x * pixels_per_unit_x_, x1 = c[1].x * pixels_per_unit_x_;
  const float y0 = c[0].y * pixels_per_unit_y_, y1 = c[2].y * pixels_per_unit_y_;
  const float u0 = c[0].u * src.texels_wide, u1 = c[1].u * src.texels_wide;
  const float v0 = c[0].v * src.texels_high, v1 = c[2].v * src.texels_high;
  if (!(whole(x0) && whole(x1) && whole(y0) && whole(y1) && whole(u0) && whole(u1) && whole(v0) &&
        whole(v1)))
    return false;
  return std::abs(std::round(x1 - x0)) == std::abs(std::round(u1 - u0)) &&
         std::abs(std::round(y1 - y0)) == std::abs(std::round(v1 - v0));
}

GlRenderer::Source GlRenderer::resolveTexture(Texture* texture) {
  Source src;
  if (!texture) {
    src.texture = white_;
    return src;
  }
  // Its own texture unless it lies in an atlas page.
  src.texels_wide = static_cast<float>(texture->pixelsWide());
  src.texels_high = static_cast<float>(texture->pixelsHigh());
  if (texture->is_render_target) {
    if (isOpenTarget(texture)) {
      if (refused_.insert(texture).second)
        log("renderer: render target '%s' cannot draw its own picture into itself; skipped",
            texture->path().c_str());
      return src;
    }
    // A clear waiting for it must come before the picture is sampled.
    sendClearOf(texture);
    src.texture = texture->gpu_handle;
    src.flip = true;
    return src;
  }
  AtlasPage* page = texture->atlasPage();
  // A page the context cannot hold (made before its limit was known) lends nothing: the
  // picture is drawn from a texture of its own.
  if (page && page->size() <= max_texture_size_) {
    src.texture = uploadToPage(texture, page);
    const auto size = static_cast<float>(page->size());
    const AtlasRect& r = texture->atlasRect();
    src.u0 = static_cast<float>(r.x) / size, src.v0 = static_cast<float>(r.y) / size;
    src.du = static_cast<float>(r.width) / size, src.dv = static_cast<float>(r.height) / size;
    src.texels_wide = src.texels_high = size;
  } else if (texture->gpu_handle) {
    auto it = uploaded_.find(texture->gpu_handle);
    const bool current = it != uploaded_.end() && it->second.texture == texture &&
                         it->second.generation == texture->generation;
    src.texture = current ? texture->gpu_handle : upload(texture);
  } else {
    src.texture = upload(texture);
  }
  return src;
}

unsigned GlRenderer::upload(Texture* texture) {
  const int w = texture->pixelsWide(), h = texture->pixelsHigh();
  if (w <= 0 || h <= 0) return 0;  // an unreadable file; the texture has logged it
  if (w > max_texture_size_ || h > max_texture_size_) {
    if (refused_.insert(texture).second)
      log("renderer: picture '%s' of %dx%d exceeds the GL limit of %d pixels; skipped",
          texture->path().c_str(), w, h, max_texture_size_);
    return 0;
  }
  const Image* image = texture->image();
  if (!image || image->width() != w || image->height() != h) return 0;

  GLuint name = texture->gpu_handle;
  auto it = name ? uploaded_.find(name) : uploaded_.end();
  if (it == uploaded_.end() || it->second.texture != texture) {
    glGenTextures(1, &name);
    it = uploaded_.emplace(name, Uploaded{texture, nullptr, 0}).first;
  }
  glBindTexture(GL_TEXTURE_2D, name);
  bound_texture_ = name;
  setSamplingParameters();
  it->second.nearest = false;
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, image->data());
  texture->gpu_handle = name;
  it->second.generation = texture->generation;
  texture->dropPixels();
  return name;
}

unsigned GlRenderer::uploadToPage(Texture* texture, AtlasPage* page) {
  if (page->gpu_handle && texture->atlas_epoch == page->epoch) return page->gpu_handle;
  const AtlasRect& r = texture->atlasRect();
  const Image* image = texture->image();
  if (!image || image->width() != r.width || image->height() != r.height) return 0;
  // Queued quads need no flush: they sample other rectangles, which this leaves alone.
  if (!page->gpu_handle) {
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    setSamplingParameters();
    // Only the pictures' rectangles are ever sampled, so the rest may stay undefined.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, page->size(), page->size(), 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, nullptr);
    page->gpu_handle = name;
    page->epoch = nextPageEpoch();
    uploaded_[name] = Uploaded{nullptr, page, 0};
  } else {
    glBindTexture(GL_TEXTURE_2D, page->gpu_handle);
  }
  bound_texture_ = page->gpu_handle;
  const Image padded = withReplicatedEdges(*image, AtlasPage::kPadding);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexSubImage2D(GL_TEXTURE_2D, 0, r.x - AtlasPage::kPadding, r.y - AtlasPage::kPadding,
                  padded.width(), padded.height(), GL_RGBA, GL_UNSIGNED_BYTE, padded.data());
  texture->atlas_epoch = page->epoch;
  texture->dropPixels();
  return page->gpu_handle;
}

unsigned GlRenderer::createFramebuffer(Texture* texture) {
  if (!texture || !ensureGlObjects()) return 0;
  const int w = texture->pixelsWide(), h = texture->pixelsHigh();
  if (w <= 0 || h <= 0 || w > max_texture_size_ || h > max_texture_size_) {
    log("render target of %dx%d pixels is outside the GL limit of %d; nothing will be drawn "
        "into it",
        w, h, max_texture_size_);
    return 0;
  }
  drawQueued();
  GLuint name = 0, fbo = 0;
  glGenTextures(1, &name);
  glBindTexture(GL_TEXTURE_2D, name);
  bound_texture_ = name;
  setSamplingParameters();
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glGenFramebuffers(1, &fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, name, 0);
  const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  if (status != GL_FRAMEBUFFER_COMPLETE) {
    log("render target of %dx%d pixels cannot be created (framebuffer status 0x%x); nothing "
        "will be drawn into it",
        w, h, status);
    glDeleteFramebuffers(1, &fbo);
    glDeleteTextures(1, &name);
    bound_texture_ = 0;
    glBindFramebuffer(GL_FRAMEBUFFER, targets_.empty() ? screen_fbo_ : targets_.back().fbo);
    return 0;
  }
  texture->gpu_handle = name;
  uploaded_[name] = Uploaded{texture, nullptr, texture->generation};
  // A new texture's contents are undefined; a target starts transparent.
  pushTarget(fbo, w, h, Size(static_cast<float>(w), static_cast<float>(h)), texture);
  clear(0, 0, 0, 0);
  popTarget();
  return fbo;
}

void GlRenderer::deleteFramebuffer(unsigned fbo) {
  if (!gl_ready_) return;
  drawQueued();
  dropClear(fbo);
  glDeleteFramebuffers(1, &fbo);
}

void GlRenderer::setSamplingParameters() {
  // Linear, clamped, no mipmaps: the only set that ES 2 allows for pictures of any size.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

bool GlRenderer::deleteTexture(unsigned handle) {
  auto it = uploaded_.find(handle);
  if (it == uploaded_.end()) return false;
  drawQueued();  // queued quads may still use it
  if (it->second.texture) {
    refused_.erase(it->second.texture);
    target_alpha_.erase(it->second.texture);
  }
  uploaded_.erase(it);
  if (bound_texture_ == handle) bound_texture_ = 0;
  glDeleteTextures(1, &handle);
  return true;
}

void GlRenderer::applyBlend(BlendFunc b) {
  if (isOpaqueCopy(b)) {
    if (gl_blend_on_) glDisable(GL_BLEND);
    gl_blend_on_ = false;
    return;
  }
  if (!gl_blend_on_) glEnable(GL_BLEND);
  gl_blend_on_ = true;
  if (b == gl_blend_) return;
  gl_blend_ = b;
  // Straight-alpha "over" must leave a target's alpha as 1 - (1 - a_src)(1 - a_dst), which
  // the colour factors would not; every other function means the same for colour and alpha.
  if (b == blend::NORMAL)
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  else
    glBlendFunc(b.src, b.dst);
}

void GlRenderer::useProgram(bool tinted) {
  const int index = tinted ? 1 : 0;
  if (gl_program_ != index) {
    glUseProgram(programs_[index]);
    gl_program_ = index;
  }
  if (proj_dirty_[index]) {
    const Size d = targets_.back().design;
    glUniform4f(u_proj_[index], 2.f / d.width, 2.f / d.height, -1.f, -1.f);
    proj_dirty_[index] = false;
  }
}

void GlRenderer::useFilter(unsigned texture, bool nearest) {
  // Flat colour samples its one texel alike under either filter.
  if (texture == white_) return;
  auto it = uploaded_.find(texture);
  if (it == uploaded_.end() || it->second.nearest == nearest) return;
  const GLint filter = nearest ? GL_NEAREST : GL_LINEAR;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  it->second.nearest = nearest;
}

// The state that draws the quads of two runs with the pixels each gives, when there is one,
// and what it costs their pixels: an unblended run of opaque pictures may be blended, a run
// sampling texel centres only may filter linearly, an untinted (white) run may be multiplied
// by its colour. Blending costs a pixel about three times what linear filtering does, the
// multiply a third of it.
bool GlRenderer::joinRuns(const Run& a, const Run& b, State* joined, float* cost) {
  if (a.state.texture != b.state.texture || !(a.state.mask == b.state.mask)) return false;
  *joined = a.state;
  joined->tinted = a.state.tinted || b.state.tinted;
  joined->nearest = a.state.nearest && b.state.nearest;
  if (a.state.blend != b.state.blend) {
    const bool opaque_and_over = (isOpaqueCopy(a.state.blend) && b.state.blend == blend::NORMAL) ||
                                 (isOpaqueCopy(b.state.blend) && a.state.blend == blend::NORMAL);
    if (!opaque_and_over) return false;
    joined->blend = blend::NORMAL;
  }
  *cost = 0;
  for (const Run* r : {&a, &b}) {
    if (r->state.blend != joined->blend) *cost += 3 * r->pixels;
    if (r->state.nearest != joined->nearest) *cost += r->pixels;
    if (r->state.tinted != joined->tinted) *cost += r->pixels / 3;
  }
  return true;
}

void GlRenderer::mergeRunsOverBudget() {
  // Blending a large picture costs less than a draw call more than the frame would want:
  // over the budget, two neighbouring runs of one texture are drawn as one where their
  // pixels stay the same (joinRuns); each time the pair whose pixels lose least.
  while (run_count_ > 1 && draw_calls_ + static_cast<int>(run_count_) > kDrawBudget) {
    size_t pick = run_count_;
    float pick_cost = 0;
    State pick_state{};
    for (size_t i = 0; i + 1 < run_count_; ++i) {
      State joined;
      float cost = 0;
      if (!joinRuns(runs_[i], runs_[i + 1], &joined, &cost)) continue;
      if (pick == run_count_ || cost < pick_cost) pick = i, pick_cost = cost, pick_state = joined;
    }
    if (pick == run_count_) return;
    auto& into = runs_[pick].vertices;
    into.insert(into.end(), runs_[pick + 1].vertices.begin(), runs_[pick + 1].vertices.end());
    runs_[pick].state = pick_state;
    runs_[pick].pixels += runs_[pick + 1].pixels;
    // The merged run keeps its place; the others move up, each keeping its storage.
    std::rotate(runs_.begin() + static_cast<ptrdiff_t>(pick) + 1,
                runs_.begin() + static_cast<ptrdiff_t>(pick) + 2,
                runs_.begin() + static_cast<ptrdiff_t>(run_count_));
    --run_count_;
  }
}

void GlRenderer::flush() {
  drawQueued();
  // Nothing more comes before the target is shown or read.
  if (!targets_.empty()) sendClear(targets_.back().fbo);
}

void GlRenderer::drawQueued() {
  hiders_ = 0;
  if (run_count_ == 0 || targets_.empty()) {
    run_count_ = queued_quads_ = 0;
    return;
  }
  sendClear(targets_.back().fbo);
  mergeRunsOverBudget();
  staging_.clear();
  for (size_t i = 0; i < run_count_; ++i)
    staging_.insert(staging_.end(), runs_[i].vertices.begin(), runs_[i].vertices.end());
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(staging_.size() * sizeof(Vertex)),
               staging_.data(), GL_STREAM_DRAW);
  size_t first_quad = 0;
  for (size_t i = 0; i < run_count_; ++i) {
    const State& st = runs_[i].state;
    const size_t quads = runs_[i].vertices.size() / 4;
    if (bound_texture_ != st.texture) {
      glBindTexture(GL_TEXTURE_2D, st.texture);
      bound_texture_ = st.texture;
    }
    useFilter(st.texture, st.nearest);
    useProgram(st.tinted);
    applyBlend(st.blend);
    if (!(st.mask == gl_mask_)) {
      glColorMask(st.mask.r, st.mask.g, st.mask.b, st.mask.a);
      gl_mask_ = st.mask;
    }
    // The index buffer numbers every quad of the vertex buffer, so a run starts at its offset.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(quads * 6), GL_UNSIGNED_SHORT,
                   reinterpret_cast<const void*>(first_quad * 6 * sizeof(uint16_t)));
    first_quad += quads;
    quads_ += static_cast<int>(quads);
    ++draw_calls_;
  }
  run_count_ = queued_quads_ = 0;
}

}  // namespace engine
