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
  // A texture backed by a file (the full path; nothing is resolved here). Only the PNG header
  // is read now. A missing or unreadable file logs one line naming it and yields an empty
  // (0 x 0) texture. Returned autoreleased, like every `create` function.
  static Texture* createFromFile(const std::string& path);
  // A texture made from pixels in memory (labels, render targets); autoreleased. `name` is only
  // for messages and dumps.
  static Texture* createFromImage(Image image, const std::string& name);

  // Installed by the renderer: called from the destructor with the GPU handle of a texture
  // that was uploaded (handle != 0), so the GPU copy goes with the texture. Null: no call.
  static void setGpuDeleter(void (*deleter)(unsigned handle));

  // The largest width or height, in pixels, of a picture that the engine makes in memory
  // (label rasters): a fixed engine bound, which the GL renderer lowers to its context's
  // GL_MAX_TEXTURE_SIZE when that is smaller. A picture beyond it could not be drawn anyway,
  // and would cost hundreds of megabytes.
  static int maxSize();
  // Values below 1 are refused with a log line.
  static void setMaxSize(int pixels);

  const std::string& path() const { return path_; }
  int pixelsWide() const { return width_; }
  int pixelsHigh() const { return height_; }
  Size contentSize() const { return Size(static_cast<float>(width_), static_cast<float>(height_)); }

  // Pixels for upload; loaded from the file on first call. Null for empty textures and when
  // the file's body cannot be decoded (logged once; the size stays as the header said).
  // The texture keeps the image; the pointer lives until dropPixels or setImage.
  const Image* image();
  // Forgets the pixels once they are uploaded (file-backed textures only: they can read them
  // again; in-memory pixels have no other copy and are kept).
  void dropPixels();
  // The drawing context is gone together with its textures: forgets the GPU handle without
  // deleting it. A file-backed texture also re-reads its size and drops its pixels, so that
  // everything comes from the file again on next use.
  void contextLost();

  // GPU state owned by the renderer. `gpu_handle` 0 means "not uploaded".
  unsigned gpu_handle = 0;
  // Render targets mark their texture so the renderer can refuse drawing it into itself.
  bool is_render_target = false;
  // Bumped whenever the pixels change, so the renderer re-uploads.
  unsigned generation = 0;

  // Replaces the pixels and the size (labels re-rendered, render targets resized). The
  // texture is in-memory from then on: dropPixels keeps these pixels.
  void setImage(Image image);

 protected:
  Texture() = default;
  ~Texture() override;

 private:
  void readSizeFromFile();  // logs one line when the file cannot be read

  std::string path_;
  bool from_file_ = false;
  bool body_unreadable_ = false;  // so a corrupt file is reported once, not on every frame
  int width_ = 0, height_ = 0;
  std::unique_ptr<Image> pixels_;
};

}  // namespace engine
