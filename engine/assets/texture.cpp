/*
 * Keeps a picture's size, its decoded pixels and its place in an atlas page in step, raising one
 * version counter when the renderer has to upload again. File-backed textures start with a size
 * alone; image() decodes on demand, dropPixels() frees the result and reload() starts that cycle
 * over. setImage() makes the texture in-memory, after which dropPixels() and reload() do nothing.
 */
#include "engine/assets/texture.h"

#include "engine/assets/asset_watcher.h"
#include "engine/core/log.h"

namespace engine {
namespace {

// Four times the design height: room for any text a screen shows, and at most 64 MB of pixels.
int g_max_size = 4096;

}  // namespace

Texture* Texture::createFromFile(const std::string& path) {
  auto* t = new Texture();
  t->path_ = path;
  t->from_file_ = true;
  t->readSizeFromFile();
  t->autorelease();
  return t;
}

Texture* Texture::createFromImage(Image image, const std::string& name) {
  auto* t = new Texture();
  t->path_ = name;
  t->setImage(std::move(image));
  t->autorelease();
  return t;
}

int Texture::maxSize() { return g_max_size; }

void Texture::setMaxSize(int pixels) {
  if (pixels < 1) {
    log("texture: refusing a largest size of %d pixels", pixels);
    return;
  }
  g_max_size = pixels;
}

Texture::~Texture() {
  AssetWatcher::tellTextureGone(this);
  leaveAtlas();
}

bool Texture::placeInAtlas(AtlasPage* page) {
  if (!page || page == page_.get()) return false;
  AtlasRect rect;
  // The new room is taken before the old is given back, so a full page leaves the texture where it
  // was.
  if (!page->allocate(width_, height_, &rect)) return false;
  leaveAtlas();
  page_ = page;
  rect_ = rect;
  ++version_;
  return true;
}

void Texture::leaveAtlas() {
  if (!page_) return;
  page_->freeRect(rect_);
  page_.reset();
  rect_ = AtlasRect{};
  ++version_;
}

const Image* Texture::image() {
  if (!pixels_ && from_file_ && !body_unreadable_ && width_ > 0) {
    auto img = std::make_unique<Image>();
    if (img->loadPng(path_)) {
      pixels_ = std::move(img);
      cover_ = AlphaCover(*pixels_);
    } else {
      body_unreadable_ = true;
    }
  }
  return pixels_ && !pixels_->empty() ? pixels_.get() : nullptr;
}

void Texture::dropPixels() {
  if (from_file_) pixels_.reset();
}

void Texture::reload() {
  if (!from_file_) return;
  pixels_.reset();
  body_unreadable_ = false;
  ++version_;
  readSizeFromFile();
  // A 64 x 64 picture that is now 64 x 80, or whose header no longer reads (0 x 0), gives up its
  // room; an unchanged size keeps it.
  if (page_ && (rect_.width != width_ || rect_.height != height_)) leaveAtlas();
}

void Texture::readSizeFromFile() {
  std::string reason;
  if (!Image::readPngSize(path_, &width_, &height_, &reason)) {
    width_ = height_ = 0;
    log("cannot read picture %s: %s", path_.c_str(), reason.c_str());
  }
}

void Texture::setImage(Image image) {
  leaveAtlas();
  // Size and cover have to be taken before the move below hands the pixels over.
  width_ = image.width();
  height_ = image.height();
  cover_ = AlphaCover(image);
  pixels_ = std::make_unique<Image>(std::move(image));
  from_file_ = false;
  body_unreadable_ = false;
  ++version_;
}

}  // namespace engine
