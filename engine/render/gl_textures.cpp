/*
 * Gets a picture's pixels into GL when a quad first needs them and answers with the texture and
 * coordinates to sample. sourceOf() chooses between a render target's texture, a rectangle of a
 * shared atlas page and a texture of the picture's own, and uploads only when the recorded version
 * or page epoch no longer matches. A page that has grown has to go through growPage() or
 * growPages() before sourceOf() uses it, since coordinates are worked out from the page's current
 * extent. Texture binding and deletion go through GlSubmitter, which keeps its cache in step with
 * GL.
 */
#include "engine/render/gl_textures.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "engine/assets/atlas_page.h"
#include "engine/assets/texture.h"
#include "engine/core/log.h"

namespace engine {

namespace {

// The picture with `pad` copies of its outermost rows and columns around it.
Image withReplicatedEdges(const Image& image, int pad) {
  // Linear filtering at the border of a page rectangle also reads the texels beside it; copies of
  // the edge keep neighbouring pictures from bleeding in. With pad 1 and height 3, output rows 0
  // to 4 take source rows 0, 0, 1, 2, 2. The image must not be empty, as std::clamp needs 0 <= h -
  // 1.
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

}  // namespace

QuadSource GlTextures::sourceOf(Texture* texture) {
  QuadSource src;
  src.version = texture->version();
  src.width = texture->pixelsWide(), src.height = texture->pixelsHigh();
  src.texels_wide = static_cast<float>(src.width);
  src.texels_high = static_cast<float>(src.height);
  // A render target's pixels come from drawing, so nothing is uploaded; the image stays 0 until
  // makeFramebuffer() has recorded a texture. GL draws with the bottom row first, unlike uploaded
  // pictures, hence the flip.
  if (texture->is_render_target) {
    auto it = textures_.find(texture);
    src.image = it == textures_.end() ? 0 : it->second.name;
    src.flip = true;
    src.target = true;
    return src;
  }
  // This reference stays valid through the uploads below: they add entries to pages_ at most, not
  // to textures_.
  Record& record = recordOf(texture);
  AtlasPage* page = texture->atlasPage();
  // A page the context cannot hold (made before its limit was known) lends nothing: the
  // picture is drawn from a texture of its own.
  if (page && page->size() <= gl_.maxTextureSize()) {
    src.image = uploadToPage(texture, page, record);
    // The page's GL texture holds its extent.
    const auto w = static_cast<float>(page->extentWide()),
               h = static_cast<float>(page->extentHigh());
    const AtlasRect& r = texture->atlasRect();
    // A rectangle at x 32, 64 wide, on a page of extent 256 gives u0 = 0.125 and du = 0.25.
    src.u0 = static_cast<float>(r.x) / w, src.v0 = static_cast<float>(r.y) / h;
    src.du = static_cast<float>(r.width) / w, src.dv = static_cast<float>(r.height) / h;
    src.texels_wide = w, src.texels_high = h;
    src.identity = reinterpret_cast<uintptr_t>(page);
  } else if (record.name && record.version == texture->version()) {
    src.image = record.name;
  } else {
    src.image = upload(texture, record);
  }
  // Known once the pixels were decoded, which the upload did.
  src.cover = &texture->cover();
  return src;
}

// The page's texture counts only once the record shows that this picture's pixels were put there;
// until then the answer is the picture's own texture, if it has one.
unsigned GlTextures::textureOf(const Texture* texture) const {
  auto it = textures_.find(texture);
  if (const AtlasPage* page = texture->atlasPage()) {
    auto p = pages_.find(page);
    if (p != pages_.end() && it != textures_.end() && it->second.page == page)
      return p->second.name;
  }
  return it == textures_.end() ? 0 : it->second.name;
}

// Creates an empty record for an unknown texture, so code that only asks uses find() instead. The
// remembered pointer leads into the map, which is why forget() and forgetContext() have to clear
// it.
GlTextures::Record& GlTextures::recordOf(const Texture* texture) {
  if (texture != last_texture_) {
    last_record_ = &textures_[texture];
    last_texture_ = texture;
  }
  return *last_record_;
}

GlTextures::Page& GlTextures::recordOf(const AtlasPage* page) {
  if (page != last_page_) {
    last_page_record_ = &pages_[page];
    last_page_ = page;
  }
  return *last_page_record_;
}

// Returning 0 leaves record.version unchanged, so the next sourceOf() tries again. A changed
// picture is uploaded into the GL texture it already has, and its name stays the same.
unsigned GlTextures::upload(Texture* texture, Record& record) {
  const int w = texture->pixelsWide(), h = texture->pixelsHigh();
  if (w <= 0 || h <= 0) return 0;  // an unreadable file; the texture has logged it
  const int limit = gl_.maxTextureSize();
  if (w > limit || h > limit) {
    if (firstRefusal(texture))
      log("renderer: picture '%s' of %dx%d exceeds the GL limit of %d pixels; skipped",
          texture->path().c_str(), w, h, limit);
    return 0;
  }
  const Image* image = texture->image();
  if (!image || image->width() != w || image->height() != h) return 0;
  gl_.prepareTexture(&record.name);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, image->data());
  record.version = texture->version();
  // GL has its own copy now, so the pixels in memory can go.
  texture->dropPixels();
  return record.name;
}

// A page without a GL texture has not outgrown anything: uploadToPage() will make it at the extent
// of that moment.
bool GlTextures::outgrown(const Texture* texture) const {
  const AtlasPage* page = texture->atlasPage();
  if (!page) return false;
  auto it = pages_.find(page);
  return it != pages_.end() && it->second.name &&
         (it->second.width != page->extentWide() || it->second.height != page->extentHigh());
}

// Dereferences the pages used as keys, so a page has to be forgotten before it is destroyed.
// grow() changes entries in place and neither adds nor removes any, which keeps the loop valid.
void GlTextures::growPages() {
  for (auto& [page, copy] : pages_)
    if (copy.name && (copy.width != page->extentWide() || copy.height != page->extentHigh()))
      grow(page, copy);
}

// Rebuilds without comparing sizes; outgrown() is the test to make first.
void GlTextures::growPage(const Texture* texture) {
  const AtlasPage* page = texture->atlasPage();
  if (!page) return;
  auto it = pages_.find(page);
  if (it != pages_.end() && it->second.name) grow(page, it->second);
}

// Texel positions do not move: growing from 256x256 to 512x256 copies 256x256 texels to the same
// corner. The pictures' records therefore stay valid under the old epoch, while the GL name and
// the coordinates derived from the extent change.
void GlTextures::grow(const AtlasPage* page, Page& copy) {
  const int w = page->extentWide(), h = page->extentHigh();
  GLint restore = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &restore);
  GLuint fresh = 0, fbo = 0;
  // This leaves the new texture bound, which glCopyTexSubImage2D writes to, while the framebuffer
  // below supplies the old texture to read from.
  gl_.prepareTexture(&fresh);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  // The pictures already there are copied across on the GPU: their files need not be read
  // and decoded again.
  glGenFramebuffers(1, &fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, copy.name, 0);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE)
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, std::min(w, copy.width),
                        std::min(h, copy.height));
  else
    copy.epoch = ++last_epoch_;  // nothing copied: every picture is uploaded again
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(restore));
  glDeleteFramebuffers(1, &fbo);
  gl_.deleteTexture(copy.name);
  copy.name = fresh, copy.width = w, copy.height = h;
}

unsigned GlTextures::uploadToPage(Texture* texture, AtlasPage* page, Record& record) {
  Page& copy = recordOf(page);
  // All four must hold: the page has a GL texture, the pixels went to this page, they were not
  // lost since, and they are the current version. Epochs come from one counter for all pages, so a
  // new page at a freed page's address does not match an old record.
  if (copy.name && record.page == page && record.page_epoch == copy.epoch &&
      record.page_version == texture->version())
    return copy.name;
  const AtlasRect& r = texture->atlasRect();
  const Image* image = texture->image();
  // Checked before any GL call, so a picture that cannot be read neither creates the page's
  // texture nor changes its record.
  if (!image || image->width() != r.width || image->height() != r.height) return 0;
  // Queued quads need no flush: they sample other rectangles, which this leaves alone.
  if (!copy.name) {
    gl_.prepareTexture(&copy.name);
    // Only the pictures' rectangles are ever sampled, so the rest may stay undefined.
    copy.width = page->extentWide(), copy.height = page->extentHigh();
    page->fixExtent();
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, copy.width, copy.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 nullptr);
    copy.epoch = ++last_epoch_;
  } else {
    gl_.bindTexture(copy.name);
  }
  const Image padded = withReplicatedEdges(*image, AtlasPage::kPadding);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // The padding lies outside the picture's rectangle, so the page must leave kPadding texels free
  // on each side; an offset below zero would make GL reject the upload.
  glTexSubImage2D(GL_TEXTURE_2D, 0, r.x - AtlasPage::kPadding, r.y - AtlasPage::kPadding,
                  padded.width(), padded.height(), GL_RGBA, GL_UNSIGNED_BYTE, padded.data());
  record.page = page;
  record.page_epoch = copy.epoch;
  record.page_version = texture->version();
  texture->dropPixels();
  return copy.name;
}

unsigned GlTextures::framebufferOf(const Texture* picture) const {
  auto it = textures_.find(picture);
  return it == textures_.end() ? 0 : it->second.framebuffer;
}

// Meant for a picture whose framebufferOf() is 0, as the record's names are overwritten without
// being deleted. The record is written only after the framebuffer proves complete, so a failure
// leaves framebufferOf() at 0.
unsigned GlTextures::makeFramebuffer(Texture* picture, unsigned restore) {
  const int w = picture->pixelsWide(), h = picture->pixelsHigh();
  GLuint name = 0, fbo = 0;
  gl_.prepareTexture(&name);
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
    gl_.deleteTexture(name);
    glBindFramebuffer(GL_FRAMEBUFFER, restore);
    return 0;
  }
  Record& record = recordOf(picture);
  record.name = name;
  record.version = picture->version();
  record.framebuffer = fbo;
  return fbo;
}

// Hands the names back and deletes nothing itself, so the caller has to delete them. The refusal
// goes too, as another texture may later have the same address.
GlTextures::Gone GlTextures::forget(const Texture* texture) {
  refused_.erase(texture);
  if (texture == last_texture_) last_texture_ = nullptr, last_record_ = nullptr;
  auto it = textures_.find(texture);
  if (it == textures_.end()) return {};
  const Gone gone{it->second.name, it->second.framebuffer};
  textures_.erase(it);
  return gone;
}

// Picture records may still point to this page afterwards; they only compare that pointer and
// never follow it.
unsigned GlTextures::forget(const AtlasPage* page) {
  if (page == last_page_) last_page_ = nullptr, last_page_record_ = nullptr;
  auto it = pages_.find(page);
  if (it == pages_.end()) return 0;
  const unsigned name = it->second.name;
  pages_.erase(it);
  return name;
}

// last_epoch_ keeps counting, so epochs are not reused in the next context.
void GlTextures::forgetContext() {
  last_texture_ = nullptr, last_record_ = nullptr;
  last_page_ = nullptr, last_page_record_ = nullptr;
  textures_.clear();
  pages_.clear();
  refused_.clear();
}

}  // namespace engine
