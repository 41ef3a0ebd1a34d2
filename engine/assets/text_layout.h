#pragma once

#include <string>

#include "engine/assets/font.h"
#include "engine/assets/font_face.h"
#include "engine/core/geometry.h"

namespace engine {

// The text work of Font on one face of any back end: the same rules as Font::measure and
// Font::render (design units, lines split at '\n', each line centred in the widest one).
// Bad input logs one line, as those functions say.
Size measureText(const FontFace& face, const std::string& utf8, float size);
Font::Raster renderText(FontFace& face, const std::string& utf8, float size);

}  // namespace engine
