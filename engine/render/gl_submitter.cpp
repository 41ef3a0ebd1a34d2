/*
 * Turns plan steps into GL calls and leaves out state changes that GL already has. ready() has to
 * succeed before steps clear or draw: it leaves both buffers bound and the attribute pointers set,
 * and later steps rely on those bindings without making them again. Steps run in order, so a bind
 * step decides the target and projection of the draws after it, and a vertices step decides the
 * quads they index. A cached field has to change together with its GL call, or a later call that
 * is needed gets skipped.
 */
#include "engine/render/gl_submitter.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/assets/texture.h"
#include "engine/render/gl_program.h"

namespace engine {

namespace {
// Source times one plus target times zero is a plain write, so applyBlend() turns blending off for
// this pair.
constexpr BlendFunc kOpaque{blend::ONE, blend::ZERO};
}  // namespace

// Success and failure are both remembered: after a failed build nothing is tried again until
// forgetContext() clears gl_failed_.
bool GlSubmitter::ready() {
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
    // glUniform1i writes to the program in use, so the program is selected first.
    glUseProgram(programs_[tinted]);
    glUniform1i(glGetUniformLocation(programs_[tinted], "u_tex"), 0);
    proj_dirty_[tinted] = true;
  }
  // The loop leaves the tinted program in use, and the cache has to say so.
  gl_program_ = 1;

  // The index buffer numbers every quad of a batch, so a run starts at its offset.
  std::vector<uint16_t> indices(kMaxQuadsPerBatch * 6);
  for (size_t q = 0; q < kMaxQuadsPerBatch; ++q) {
    // Quad 2 has base 8 and indices 8, 9, 10, 10, 9, 11: two triangles sharing the edge between
    // corners 1 and 2. The highest index, kMaxQuadsPerBatch * 4 - 1, has to fit in 16 bits.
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
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(kMaxQuadsPerBatch * 4 * sizeof(Vertex)),
               nullptr, GL_STREAM_DRAW);
  glEnableVertexAttribArray(kAttribPos);
  glEnableVertexAttribArray(kAttribUv);
  glEnableVertexAttribArray(kAttribColor);
  // A pointer keeps the buffer bound when it is set, so vbo_ is bound first. Later glBufferData
  // calls replace that buffer's storage and leave the pointers valid.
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
  // GL's default minifying filter wants mipmaps; without this line the texture would be incomplete
  // and would not sample as white.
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
  // From here GL and the cached fields are set to the same values, because a field left from an
  // earlier context would suppress calls this one needs.
  gl_blend_on_ = false;
  glDisable(GL_BLEND);
  gl_blend_ = {0, 0};
  gl_mask_ = ColorMask{};
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glDisable(GL_SCISSOR_TEST);
  gl_scissor_ = false;
  gl_ready_ = true;
  return true;
}

int GlSubmitter::maxTextureSize() {
  ready();
  return max_texture_size_;
}

// Makes no GL calls, since the names belong to a context that is gone. Clearing gl_failed_ gives
// the next context its own attempt; the blend and mask caches are reset by ready().
void GlSubmitter::forgetContext() {
  gl_ready_ = gl_failed_ = false;
  programs_[0] = programs_[1] = 0;
  vbo_ = ibo_ = white_ = 0;
  bound_texture_ = 0;
  gl_program_ = -1;
  gl_scissor_ = false;
  filters_.clear();
}

void GlSubmitter::execute(const FramePlan& plan) {
  for (const PlanStep& step : plan.steps) {
    switch (step.kind) {
      case PlanStep::kBind:
        bindTarget(step.target);
        break;
      case PlanStep::kUnbind:
        current_fbo_ = screen_fbo_;
        if (gl_ready_) glBindFramebuffer(GL_FRAMEBUFFER, screen_fbo_);
        break;
      case PlanStep::kClear:
        clearTarget(step);
        break;
      case PlanStep::kVertices:
        // The upload replaces the whole buffer, so the step's first vertex becomes vertex 0 and
        // the draws that follow count their quads from there.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(step.count * sizeof(Vertex)),
                     plan.vertices.data() + step.first, GL_STREAM_DRAW);
        break;
      case PlanStep::kDraw:
        draw(step);
        break;
      case PlanStep::kScissor:
        scissor(step.scissor);
        break;
    }
  }
}

// A width of zero or less means no scissor at all, not an empty region.
void GlSubmitter::scissor(const int rect[4]) {
  if (rect[2] <= 0) {
    if (gl_scissor_) glDisable(GL_SCISSOR_TEST);
    gl_scissor_ = false;
    return;
  }
  if (!gl_scissor_) glEnable(GL_SCISSOR_TEST);
  gl_scissor_ = true;
  glScissor(rect[0], rect[1], rect[2], rect[3]);
}

void GlSubmitter::bindTarget(const PlanTarget& t) {
  // A scissor keeps to the target it was set for.
  if (gl_scissor_) glDisable(GL_SCISSOR_TEST);
  gl_scissor_ = false;
  glBindFramebuffer(GL_FRAMEBUFFER, t.id);
  glViewport(0, 0, t.width, t.height);
  current_fbo_ = t.id;
  design_ = t.design;
  // Each program holds its own u_proj, so both are marked; useProgram() sends the new value when a
  // program is next used.
  proj_dirty_[0] = proj_dirty_[1] = true;
}

// Can clear a target other than the current one between draws: it is bound just for the clear,
// then current_fbo_ and the scissor test are put back as they were.
void GlSubmitter::clearTarget(const PlanStep& step) {
  const bool elsewhere = step.target.id != current_fbo_;
  if (elsewhere) glBindFramebuffer(GL_FRAMEBUFFER, step.target.id);
  // Another target is cleared whole: the scissor is the current target's.
  const bool unscissored = elsewhere && gl_scissor_;
  if (unscissored) glDisable(GL_SCISSOR_TEST);
  // glClear obeys the colour mask, so a mask left by an earlier draw would keep some channels from
  // being cleared.
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  gl_mask_ = ColorMask{};
  glClearColor(step.rgba[0], step.rgba[1], step.rgba[2], step.rgba[3]);
  glClear(GL_COLOR_BUFFER_BIT);
  if (unscissored) glEnable(GL_SCISSOR_TEST);
  if (elsewhere) glBindFramebuffer(GL_FRAMEBUFFER, current_fbo_);
}

// The texture is bound before useFilter(), whose glTexParameteri calls act on whatever texture is
// bound.
void GlSubmitter::draw(const PlanStep& step) {
  const DrawState& st = step.state;
  if (bound_texture_ != st.image) {
    glBindTexture(GL_TEXTURE_2D, st.image);
    bound_texture_ = st.image;
  }
  useFilter(st.image, st.nearest);
  useProgram(st.tinted);
  applyBlend(st.blend);
  if (!(st.mask == gl_mask_)) {
    glColorMask(st.mask.r, st.mask.g, st.mask.b, st.mask.a);
    gl_mask_ = st.mask;
  }
  // The offset is in bytes: a run starting at quad 10 begins at 10 * 6 * 2 = 120, where the
  // indices name vertices 40 to 43.
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(step.count * 6), GL_UNSIGNED_SHORT,
                 reinterpret_cast<const void*>(step.first * 6 * sizeof(uint16_t)));
}

void GlSubmitter::prepareTexture(unsigned* name) {
  if (!*name) glGenTextures(1, name);
  glBindTexture(GL_TEXTURE_2D, *name);
  bound_texture_ = *name;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // The calls above made the texture linear, so an entry that said nearest has to follow, or
  // useFilter() would skip a needed change.
  if (Filter* f = filterOf(*name))
    f->nearest = false;
  else
    filters_.push_back({*name, false});
}

void GlSubmitter::bindTexture(unsigned name) {
  glBindTexture(GL_TEXTURE_2D, name);
  bound_texture_ = name;
}

// GL may hand out a deleted name again, so its filter entry must not survive. Deleting the bound
// texture makes GL bind 0, and the cache follows.
void GlSubmitter::deleteTexture(unsigned name) {
  std::erase_if(filters_, [name](const Filter& f) { return f.texture == name; });
  if (bound_texture_ == name) bound_texture_ = 0;
  glDeleteTextures(1, &name);
}

void GlSubmitter::deleteFramebuffer(unsigned fbo) { glDeleteFramebuffers(1, &fbo); }

// GL keeps its blend function while blending is off, so gl_blend_ stays valid across opaque draws.
// For NORMAL, source alpha 0.5 over target alpha 0.5 gives 0.5 + 0.5 * 0.5 = 0.75; the colour
// factors would give 0.5.
void GlSubmitter::applyBlend(BlendFunc b) {
  if (b == kOpaque) {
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

void GlSubmitter::useProgram(bool tinted) {
  const int index = tinted ? 1 : 0;
  if (gl_program_ != index) {
    glUseProgram(programs_[index]);
    gl_program_ = index;
  }
  if (proj_dirty_[index]) {
    // Scale and offset taking 0..width to -1..1: at width 800 the scale is 0.0025, and 800 *
    // 0.0025 - 1 = 1.
    glUniform4f(u_proj_[index], 2.f / design_.width, 2.f / design_.height, -1.f, -1.f);
    proj_dirty_[index] = false;
  }
}

// Expects `texture` to be bound already. One without an entry in filters_ keeps the filter it has.
void GlSubmitter::useFilter(unsigned texture, bool nearest) {
  // Flat colour samples its one texel alike under either filter.
  if (texture == white_) return;
  Filter* f = filterOf(texture);
  if (!f || f->nearest == nearest) return;
  const GLint filter = nearest ? GL_NEAREST : GL_LINEAR;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  f->nearest = nearest;
}

GlSubmitter::Filter* GlSubmitter::filterOf(unsigned texture) {
  for (Filter& f : filters_)
    if (f.texture == texture) return &f;
  return nullptr;
}

}  // namespace engine
