#pragma once

#include <memory>
#include <string>

#include "engine/assets/image.h"
#include "engine/core/geometry.h"

namespace engine {

class FontFace;

// A TTF/OTF face, read and rendered by the build's font back end (font_face.h). Text is laid
// out in design units: `size` is the pixel height of the em in design space; lines split at
// '\n', each line centred horizontally in the widest line's width.
class Font {
 public:
  // Font by name: a name maps to `fonts/<name>.ttf` under the search dir, an empty one to the
  // system font. A missing file
  // falls back (with one log line) to the default name's file there, then to a system font.
  // Fonts are cached for the life of the process and shared by every caller; a fallback is
  // resolved once per name. Null (after one log line) when no font file can be read.
  static std::shared_ptr<Font> byName(const std::string& name);
  // The asset root that `byName` looks under (default "assets"); the program sets it at start.
  static void setSearchDir(std::string dir);
  // The game's own font name, the first fallback (default none: straight to the system's).
  static void setDefaultName(std::string name);
  static const std::string& defaultName();

  struct Raster {
    Size size;    // the text block in design units (width of the widest line x lines * line height)
    Image image;  // white pixels whose alpha is the glyph coverage, image size == ceil(size)
  };
  // Lays the text out and rasterises it at one pixel per design unit, glyphs on their
  // baselines. An empty text gives a 0 x 0 raster; a bad size, or a raster wider or taller
  // than Texture::maxSize(), logs one line and gives 0 x 0.
  Raster render(const std::string& utf8, float size) const;
  // Size of the text block without rasterising.
  Size measure(const std::string& utf8, float size) const;

  ~Font();

 private:
  explicit Font(std::unique_ptr<FontFace> face);
  static std::shared_ptr<Font> open(const std::string& path);

  std::unique_ptr<FontFace> face_;
};

}  // namespace engine
