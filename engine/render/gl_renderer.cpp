#include "engine/render/gl_renderer.h"

#include <GLES2/gl2.h>

#include <cstddef>
#include <cstdint>
#include <vector>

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

bool isOpaqueCopy(BlendFunc b) { return b.src == blend::ONE && b.dst == blend::ZERO; }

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
  vertices_.reserve(kMaxQuads * 4);
  liveRenderers().push_back(this);
  Texture::setGpuDeleter(&deleteGpuTexture);
}

GlRenderer::~GlRenderer() {
  if (Renderer::current() == this) Renderer::setCurrent(nullptr);
  std::erase(liveRenderers(), this);
  // The context may already be gone, so nothing is deleted; textures that outlive the
  // renderer just forget their handles.
  for (auto& [handle, entry] : uploaded_) entry.texture->contextLost();
}

GlRenderer* GlRenderer::currentGl() { return dynamic_cast<GlRenderer*>(Renderer::current()); }

bool GlRenderer::ensureGlObjects() {
  if (gl_ready_) return true;
  if (gl_failed_) return false;
  program_ = buildQuadProgram();
  if (!program_) {
    gl_failed_ = true;
    return false;
  }
  u_proj_ = glGetUniformLocation(program_, "u_proj");
  u_tex_ = glGetUniformLocation(program_, "u_tex");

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

  glUseProgram(program_);
  glUniform1i(u_tex_, 0);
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
  proj_dirty_ = true;
  gl_ready_ = true;
  return true;
}

int GlRenderer::maxTextureSize() {
  ensureGlObjects();
  return max_texture_size_;
}

void GlRenderer::invalidateContext() {
  for (auto& [handle, entry] : uploaded_) entry.texture->contextLost();
  uploaded_.clear();
  refused_.clear();
  vertices_.clear();
  runs_.clear();
  targets_.clear();
  gl_ready_ = gl_failed_ = false;
  program_ = vbo_ = ibo_ = white_ = 0;
  bound_texture_ = 0;
  context_id_ = nextContextId();
}

void GlRenderer::beginFrame(int pixels_w, int pixels_h, Size design) {
  draw_calls_ = 0;
  targets_.clear();
  if (pixels_w <= 0 || pixels_h <= 0 || design.width <= 0 || design.height <= 0) {
    log("renderer: frame of %dx%d pixels for a %gx%g design is empty; nothing is drawn", pixels_w,
        pixels_h, design.width, design.height);
    return;
  }
  if (!ensureGlObjects()) return;
  targets_.push_back({screen_fbo_, pixels_w, pixels_h, design, nullptr});
  bindTarget(targets_.back());
}

void GlRenderer::endFrame() {
  flush();
  draw_calls_last_frame_ = draw_calls_;
}

void GlRenderer::clear(float r, float g, float b, float a) {
  if (targets_.empty()) return;
  flush();
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  gl_mask_ = ColorMask{};
  glClearColor(r, g, b, a);
  glClear(GL_COLOR_BUFFER_BIT);
}

void GlRenderer::pushTarget(unsigned fbo, int pixels_w, int pixels_h, Size design,
                            const Texture* texture) {
  if (!ensureGlObjects()) return;
  flush();
  targets_.push_back({fbo, pixels_w, pixels_h, design, texture});
  bindTarget(targets_.back());
}

void GlRenderer::popTarget() {
  if (targets_.empty()) return;
  flush();
  targets_.pop_back();
  if (!targets_.empty())
    bindTarget(targets_.back());
  else if (gl_ready_)
    glBindFramebuffer(GL_FRAMEBUFFER, screen_fbo_);
}

void GlRenderer::bindTarget(const Target& t) {
  glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
  glViewport(0, 0, t.width, t.height);
  proj_dirty_ = true;
}

bool GlRenderer::isOpenTarget(const Texture* texture) const {
  for (const Target& t : targets_)
    if (t.texture == texture) return true;
  return false;
}

void GlRenderer::setColorMask(ColorMask mask) { mask_ = mask; }

void GlRenderer::drawQuad(const Vertex corners[4], Texture* texture, BlendFunc blend) {
  if (targets_.empty() || !corners) return;
  const unsigned name = resolveTexture(texture);
  if (!name) return;
  if (vertices_.size() >= kMaxQuads * 4) flush();
  if (runs_.empty() || runs_.back().texture != name || !(runs_.back().blend == blend) ||
      !(runs_.back().mask == mask_))
    runs_.push_back(Run{name, blend, mask_, vertices_.size() / 4, 0});
  ++runs_.back().quads;
  const size_t first = vertices_.size();
  vertices_.insert(vertices_.end(), corners, corners + 4);
  // A target's rows start at the bottom, files' at the top; texture coordinates always mean
  // "v = 0 is the top row", so nodes need not know which kind they show.
  if (texture && texture->is_render_target)
    for (size_t i = first; i < first + 4; ++i) vertices_[i].v = 1.f - vertices_[i].v;
}

unsigned GlRenderer::resolveTexture(Texture* texture) {
  if (!texture) return white_;
  if (texture->is_render_target) {
    if (isOpenTarget(texture)) {
      if (refused_.insert(texture).second)
        log("renderer: render target '%s' cannot draw its own picture into itself; skipped",
            texture->path().c_str());
      return 0;
    }
    return texture->gpu_handle;
  }
  if (texture->gpu_handle) {
    auto it = uploaded_.find(texture->gpu_handle);
    if (it != uploaded_.end() && it->second.texture == texture &&
        it->second.generation == texture->generation)
      return texture->gpu_handle;
  }
  return upload(texture);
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
    it = uploaded_.emplace(name, Uploaded{texture, 0}).first;
  }
  glBindTexture(GL_TEXTURE_2D, name);
  bound_texture_ = name;
  setSamplingParameters();
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, image->data());
  texture->gpu_handle = name;
  it->second.generation = texture->generation;
  texture->dropPixels();
  return name;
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
  flush();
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
  uploaded_[name] = Uploaded{texture, texture->generation};
  // A new texture's contents are undefined; a target starts transparent.
  pushTarget(fbo, w, h, Size(static_cast<float>(w), static_cast<float>(h)), texture);
  clear(0, 0, 0, 0);
  popTarget();
  return fbo;
}

void GlRenderer::deleteFramebuffer(unsigned fbo) {
  if (!gl_ready_) return;
  flush();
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
  flush();  // queued quads may still use it
  refused_.erase(it->second.texture);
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

void GlRenderer::flush() {
  if (vertices_.empty() || targets_.empty()) {
    vertices_.clear();
    runs_.clear();
    return;
  }
  if (proj_dirty_) {
    const Size d = targets_.back().design;
    glUniform4f(u_proj_, 2.f / d.width, 2.f / d.height, -1.f, -1.f);
    proj_dirty_ = false;
  }
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
               vertices_.data(), GL_STREAM_DRAW);
  for (const Run& run : runs_) {
    if (bound_texture_ != run.texture) {
      glBindTexture(GL_TEXTURE_2D, run.texture);
      bound_texture_ = run.texture;
    }
    applyBlend(run.blend);
    if (!(run.mask == gl_mask_)) {
      glColorMask(run.mask.r, run.mask.g, run.mask.b, run.mask.a);
      gl_mask_ = run.mask;
    }
    // The index buffer numbers every quad of the vertex buffer, so a run starts at its offset.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(run.quads * 6), GL_UNSIGNED_SHORT,
                   reinterpret_cast<const void*>(run.first_quad * 6 * sizeof(uint16_t)));
    ++draw_calls_;
  }
  vertices_.clear();
  runs_.clear();
}

}  // namespace engine
