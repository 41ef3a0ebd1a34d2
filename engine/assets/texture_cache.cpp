#include "engine/assets/texture_cache.h"

#include "engine/assets/file_system.h"

namespace engine {

TextureCache& TextureCache::instance() {
  // Never destroyed: textures released during static destruction would call the renderer's
  // GPU deleter after the renderer is gone.
  static auto* cache = new TextureCache();
  return *cache;
}

Texture* TextureCache::addImage(const std::string& file) {
  if (Texture* t = textureForKey(file)) return t;
  // Cached even when the file is missing, so the failure is logged once, not per request.
  Texture* t = Texture::createFromFile(FileSystem::instance().fullPathForFilename(file));
  textures_.emplace(file, t);
  return t;
}

Texture* TextureCache::textureForKey(const std::string& file) const {
  const auto it = textures_.find(file);
  return it == textures_.end() ? nullptr : it->second.get();
}

void TextureCache::removeUnusedTextures() {
  std::erase_if(textures_, [](const auto& entry) { return entry.second->refCount() == 1; });
}

void TextureCache::removeAllTextures() { textures_.clear(); }

void TextureCache::reloadAllTextures() {
  for (auto& [file, texture] : textures_) texture->contextLost();
}

}  // namespace engine
