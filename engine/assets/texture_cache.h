#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/assets/atlas_page.h"
#include "engine/assets/texture.h"
#include "engine/core/ref_ptr.h"

namespace engine {

// One texture per file name, keyed by the name as given. The cache holds one reference to each
// texture; sprites hold their own. Names are resolved through the FileSystem (asset root).
//
// Pictures are packed into shared atlas pages as they are loaded (from their sizes alone, so no
// drawing context is needed). A picture goes to the current page, where pictures that only the
// cache holds (on no sprite) give their room up when it is short; else to the latest page with
// room, which becomes the current one; else to a new page. A picture asked for again moves to
// the current page in the same way. So the pictures of the scene being built, which asks for
// all of them, end up on one page and draw together. A picture too large for a page keeps its
// own texture.
class TextureCache {
 public:
  static TextureCache& instance();

  // The cached texture for `file`, created on first request (never null: a missing file gives
  // an empty texture, logged once). The cache keeps it until it is dropped as unused.
  Texture* addImage(const std::string& file);
  Texture* textureForKey(const std::string& file) const;  // null when not cached
  // Packs a picture made in memory (a label's raster) as a loaded one is packed, so that it
  // draws with the pictures of the scene being built. The cache keeps no reference: the
  // texture keeps its room until its pixels change (setImage leaves the page) or it goes.
  void packImage(Texture* t) { pack(t); }
  // A new scene is being built: the pictures it asks for, those of the scene before included,
  // go to a page of their own, sized to them, and the page of the scene before is freed once
  // its pictures are on no sprite (releaseOlderPages).
  void startNewPage() { new_page_due_ = true; }
  // Pictures that only the cache holds leave every page but the current one, and pages left
  // without pictures go: the scene before's page once its scene has gone.
  void releaseOlderPages();
  // Drops every texture that only the cache holds, and every page left without pictures.
  void removeUnusedTextures();
  void removeAllTextures();
  // After the drawing surface was re-created: re-reads the sizes and drops the pixels, so that
  // the renderer uploads each texture again from its file on next use.
  void reloadAllTextures();
  size_t count() const { return textures_.size(); }

  // Width and height of new atlas pages: 4096 by default (room for the pictures of any scene;
  // a page's memory is that of the part its pictures use, AtlasPage's extent), never above
  // Texture::maxSize(); 0 packs nothing. Pages made before keep their size, and only those no
  // larger than the setting take new pictures.
  void setAtlasPageSize(int pixels) { page_size_ = pixels > 0 ? pixels : 0; }
  int atlasPageSize() const;
  // The pages in use, the current one last (with those emptied since the cache last looked:
  // pictures that sprites kept after the cache let go of them).
  const std::vector<RefPtr<AtlasPage>>& atlasPages() const { return pages_; }

 private:
  static bool fitsPage(const Texture* t, int size);
  void pack(Texture* t);
  void dropEmptyPages();
  void leaveOlderPages();

  std::map<std::string, RefPtr<Texture>> textures_;
  std::vector<RefPtr<AtlasPage>> pages_;
  int page_size_ = 4096;
  bool new_page_due_ = false;
};

}  // namespace engine
