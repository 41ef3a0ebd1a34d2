#pragma once

#include <map>
#include <string>

#include "engine/assets/texture.h"
#include "engine/core/ref_ptr.h"

namespace engine {

// One texture per file name, keyed by the name as given. The cache holds one reference to each
// texture; sprites hold their own. Names are resolved through the FileSystem (asset root).
class TextureCache {
 public:
  static TextureCache& instance();

  // The cached texture for `file`, created on first request (never null: a missing file gives
  // an empty texture, logged once). The cache keeps it until it is dropped as unused.
  Texture* addImage(const std::string& file);
  Texture* textureForKey(const std::string& file) const;  // null when not cached
  // Drops every texture that only the cache holds.
  void removeUnusedTextures();
  void removeAllTextures();
  // After the drawing surface was re-created: forgets every GPU handle (without deleting:
  // the old context took them along), re-reads the sizes and drops the pixels, so that the
  // renderer uploads each texture again from its file on next use.
  void reloadAllTextures();
  size_t count() const { return textures_.size(); }

 private:
  std::map<std::string, RefPtr<Texture>> textures_;
};

}  // namespace engine
