// A build without libpng, zlib and FreeType (the browser's) reads and writes pictures and draws
// text with stb's header-only decoders.
#include "engine/assets/font_face.h"
#include "engine/assets/png_codec.h"

namespace engine {

const PngCodec& chosenPngCodec() { return stbPngCodec(); }
std::unique_ptr<FontFace> openChosenFontFace(const std::string& path) { return openStbFace(path); }

}  // namespace engine
