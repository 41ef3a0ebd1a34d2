#pragma once

#include <memory>
#include <string>

#include "engine/assets/image.h"
#include "engine/core/geometry.h"
#include "engine/core/ref_counted.h"

namespace engine {

// A picture that sprites draw. Its size is known from the file alone, so game logic runs
// without a drawing context; the pixels are read on first use and handed to the renderer,
// which uploads them and keeps the GPU handle here.
class Texture : public RefCounted {
 public:
  // A texture backed by a file (the path as given to the cache). A missing or corrupt file
  // logs one line naming it and yields an empty (0 x 0) texture.
  static Texture* createFromFile(const std::string& path);
  // A texture made from pixels in memory (labels, render targets).
  static Texture* createFromImage(Image image, const std::string& name);

  const std::string& path() const { return path_; }
  int pixelsWide() const { return width_; }
  int pixelsHigh() const { return height_; }
  Size contentSize() const { return Size(static_cast<float>(width_), static_cast<float>(height_)); }

  // Pixels for upload; loaded from the file on first call. Null for empty textures.
  const Image* image();
  // Forgets the pixels once they are uploaded (file-backed textures can read them again).
  void dropPixels();

  // GPU state owned by the renderer. `gpu_handle` 0 means "not uploaded".
  unsigned gpu_handle = 0;
  // Render targets mark their texture so the renderer can refuse drawing it into itself.
  bool is_render_target = false;
  // Bumped whenever the pixels change, so the renderer re-uploads.
  unsigned generation = 0;

  // Replaces the pixels (labels re-rendered, render targets resized).
  void setImage(Image image);

 protected:
  Texture() = default;
  ~Texture() override;

 private:
  std::string path_;
  bool from_file_ = false;
  int width_ = 0, height_ = 0;
  std::unique_ptr<Image> pixels_;
};

}  // namespace engine
