#pragma once

#include <memory>
#include <string>

#include "engine/assets/image.h"
#include "engine/core/geometry.h"

namespace engine {

// A TTF/OTF face rendered with FreeType. Text is laid out in design units: `size` is the pixel
// height of the em in design space; lines split at '\n', each line centred horizontally in the
// widest line's width.
class Font {
 public:
  // Font by name: "CooperBlackStd" (and any other name) maps to the file the asset step
  // installs (`fonts/<name>.ttf` under the asset root, else the bundled default). Faces are
  // cached per file. Null (after one log line) when no font file can be read.
  static std::shared_ptr<Font> byName(const std::string& name);

  struct Raster {
    Size size;    // the text block in design units (width of the widest line x lines * line height)
    Image image;  // white pixels whose alpha is the glyph coverage, image size == ceil(size)
  };
  // Lays the text out and rasterises it. An empty text gives a 0 x 0 raster.
  Raster render(const std::string& utf8, float size) const;
  // Size of the text block without rasterising.
  Size measure(const std::string& utf8, float size) const;

  ~Font();

 private:
  struct Face;
  explicit Font(std::unique_ptr<Face> face);
  std::unique_ptr<Face> face_;
};

}  // namespace engine
