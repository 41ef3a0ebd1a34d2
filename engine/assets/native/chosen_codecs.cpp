// The native build reads and writes pictures with libpng and zlib and draws text with FreeType.
#include "engine/assets/font_face.h"
#include "engine/assets/png_codec.h"

namespace engine {

const PngCodec& chosenPngCodec() { return libpngCodec(); }
std::unique_ptr<FontFace> openChosenFontFace(const std::string& path) {
  return openFreeTypeFace(path);
}

}  // namespace engine
