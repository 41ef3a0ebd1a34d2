#include "engine/assets/texture_cache.h"

#include <algorithm>

#include "engine/assets/file_system.h"

namespace engine {

TextureCache& TextureCache::instance() {
  // Never destroyed: textures released during static destruction would tell their watcher
  // (the renderer) after it is gone.
  static auto* cache = new TextureCache();
  return *cache;
}

Texture* TextureCache::addImage(const std::string& file) {
  if (Texture* t = textureForKey(file)) {
    // A scene asks for all its pictures as it is built: one asked for again joins the
    // current page (or the new scene's page, when it is still to come), so the pictures drawn
    // together stay on one page.
    if (new_page_due_ || pages_.empty() || t->atlasPage() != pages_.back().get()) pack(t);
    return t;
  }
  // Cached even when the file is missing, so the failure is logged once, not per request.
  Texture* t = Texture::createFromFile(FileSystem::instance().fullPathForFilename(file));
  textures_.emplace(file, t);
  pack(t);
  return t;
}

int TextureCache::atlasPageSize() const { return std::min(page_size_, Texture::maxSize()); }

void TextureCache::pack(Texture* t) {
  const int size = atlasPageSize();
  if (!fitsPage(t, size)) return;
  leaveOlderPages();
  dropEmptyPages();
  if (new_page_due_) {
    new_page_due_ = false;
    if (!pages_.empty() && pages_.back()->pictureCount() > 0)
      pages_.emplace_back(AtlasPage::create(size));
  }
  if (!pages_.empty() && pages_.back()->size() <= size) {
    AtlasPage* current = pages_.back().get();
    if (current->hasRoom(t->pixelsWide(), t->pixelsHigh()) && t->placeInAtlas(current)) return;
    // Pictures that only the cache holds are on no sprite: they give their room up to the
    // scene being built, before the page grows, and are placed again when asked for again.
    for (auto& [file, other] : textures_)
      if (other->atlasPage() == current && other->refCount() == 1 && other.get() != t)
        other->leaveAtlas();
    if (t->placeInAtlas(current)) return;
  }
  if (t->atlasPage()) return;  // stays where it is rather than on an older page
  for (auto page = pages_.rbegin(); page != pages_.rend(); ++page) {
    if ((*page)->size() > size || !t->placeInAtlas(page->get())) continue;
    // An older page with room becomes the one that new pictures, and pictures asked for
    // again, go to: the scene now being built gathers there.
    std::rotate(page.base() - 1, page.base(), pages_.end());
    return;
  }
  pages_.emplace_back(AtlasPage::create(size));
  t->placeInAtlas(pages_.back().get());
}

bool TextureCache::fitsPage(const Texture* t, int size) {
  const int pad = 2 * AtlasPage::kPadding;
  return t->pixelsWide() > 0 && t->pixelsHigh() > 0 && t->pixelsWide() + pad <= size &&
         t->pixelsHigh() + pad <= size;
}

Texture* TextureCache::textureForKey(const std::string& file) const {
  const auto it = textures_.find(file);
  return it == textures_.end() ? nullptr : it->second.get();
}

void TextureCache::dropEmptyPages() {
  std::erase_if(pages_, [](const RefPtr<AtlasPage>& page) { return page->pictureCount() == 0; });
}

// Pictures that outlived the cache's hold on them may have emptied pages since, and pictures
// on no sprite leave the older pages, so that the page of a scene that is gone is freed rather
// than kept beside the current one.
void TextureCache::leaveOlderPages() {
  if (pages_.size() < 2) return;
  for (auto& [file, other] : textures_)
    if (other->atlasPage() && other->atlasPage() != pages_.back().get() && other->refCount() == 1)
      other->leaveAtlas();
}

void TextureCache::releaseOlderPages() {
  if (pages_.size() < 2) return;
  leaveOlderPages();
  dropEmptyPages();
}

void TextureCache::removeUnusedTextures() {
  std::erase_if(textures_, [](const auto& entry) { return entry.second->refCount() == 1; });
  dropEmptyPages();
}

void TextureCache::removeAllTextures() {
  textures_.clear();
  dropEmptyPages();
}

void TextureCache::reloadAllTextures() {
  for (auto& [file, texture] : textures_) texture->reload();
  // A picture whose file changed size no longer fits its old room.
  for (auto& [file, texture] : textures_)
    if (!texture->atlasPage()) pack(texture.get());
  dropEmptyPages();
}

}  // namespace engine
