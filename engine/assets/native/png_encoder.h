#pragma once

#include <string>

namespace engine {

class Image;

// Encodes `image` as an 8-bit PNG, RGBA or RGB (alpha dropped), unfiltered, at the fastest
// deflate level, into `out`. Tall pictures are compressed in bands on several threads, each
// band a deflate stream of its own ended on a byte boundary, joined into the one zlib stream
// that PNG readers expect. False with the cause in `error` (out of memory, an empty image).
bool encodePng(const Image& image, bool with_alpha, std::string* out, std::string* error);

}  // namespace engine
