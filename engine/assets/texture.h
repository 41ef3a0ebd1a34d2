#pragma once

#include <memory>
#include <string>

#include "engine/assets/alpha_cover.h"
#include "engine/assets/atlas_page.h"
#include "engine/assets/image.h"
#include "engine/core/geometry.h"
#include "engine/core/ref_counted.h"
#include "engine/core/ref_ptr.h"

namespace engine {

// A picture that sprites draw. Its size is known from the file alone, so game logic runs
// without a drawing context; the pixels are read on first use and handed to the renderer,
// which keeps its own record of what it uploaded (version() says when that is out of date,
// AssetWatcher when the texture is gone). The texture cache packs the pictures it loads into
// shared atlas pages: the renderer then draws the picture's rectangle of the page.
class Texture : public RefCounted {
 public:
  // A texture backed by a file (the full path; nothing is resolved here). Only the PNG header
  // is read now. A missing or unreadable file logs one line naming it and yields an empty
  // (0 x 0) texture. Returned autoreleased, like every `create` function.
  static Texture* createFromFile(const std::string& path);
  // A texture made from pixels in memory (labels, render targets); autoreleased. `name` is only
  // for messages and dumps.
  static Texture* createFromImage(Image image, const std::string& name);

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
  // The file may have changed (the drawing surface was made again and the game reloads its
  // pictures): a file-backed texture re-reads its size and drops its pixels, so that
  // everything comes from the file again on next use; a packed picture whose size changed
  // leaves its page (the cache places it again). In-memory pixels have no file and stay.
  void reload();

  // Changes whenever what is to be uploaded for the picture changes: new pixels, pixels
  // that may be new (reload), or a new place in an atlas page (where the page's pixels are
  // another picture's until the picture's own are put there).
  unsigned version() const { return version_; }
  // Render targets mark their texture so the renderer draws into it and refuses drawing it
  // into itself.
  bool is_render_target = false;

  // Replaces the pixels and the size (labels re-rendered, render targets resized). The
  // texture is in-memory from then on: dropPixels keeps these pixels; a packed picture leaves
  // its atlas page.
  void setImage(Image image);

  // Every pixel fully opaque: known once the pixels were decoded (false before).
  bool isOpaque() const { return cover_.opaque(); }
  // Where the picture has something to draw: known once the pixels were decoded (before, and
  // for render targets, no pieces: the picture is drawn whole).
  const AlphaCover& cover() const { return cover_; }
  bool isFromFile() const { return from_file_; }

  // --- atlas placement (the texture cache places, the renderer reads) ---
  // The page holding the picture, or null when it has a GPU texture of its own. The texture
  // retains its page and gives its rectangle back when it goes.
  AtlasPage* atlasPage() const { return page_.get(); }
  // The picture's pixels inside the page (without padding).
  const AtlasRect& atlasRect() const { return rect_; }
  // Takes room for the picture in `page`, leaving the page it was in; false (texture
  // unchanged) when `page` has no room. The renderer uploads the pixels again on next use.
  bool placeInAtlas(AtlasPage* page);
  void leaveAtlas();

 protected:
  Texture() = default;
  ~Texture() override;

 private:
  void readSizeFromFile();  // logs one line when the file cannot be read

  std::string path_;
  bool from_file_ = false;
  bool body_unreadable_ = false;  // so a corrupt file is reported once, not on every frame
  AlphaCover cover_;
  int width_ = 0, height_ = 0;
  unsigned version_ = 0;
  std::unique_ptr<Image> pixels_;
  RefPtr<AtlasPage> page_;
  AtlasRect rect_;
};

}  // namespace engine
