#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Image;

// A PNG back end: decodes a whole file held in memory and encodes an image into one. Image
// does the file reading, the header checks and the atomic write around it (readPngFile,
// writePngFile), so that every back end refuses the same files and writes files the same way.
// Two back ends exist: libpng with zlib (the native build) and stb (the browser build, which
// has neither); the build chooses one (ORVANE_ASSET_CODECS) and the tests run both.
struct PngCodec {
  const char* name;
  // `file` is a whole file whose signature and header were checked: its picture is
  // `width` x `height`, each within kMaxPngSide. Fills `rgba` with that many 8-bit RGBA
  // pixels, straight alpha, rows top to bottom; false with the cause in `error`.
  bool (*decode)(const std::string& file, int width, int height, std::vector<uint8_t>* rgba,
                 std::string* error);
  // Writes 8-bit RGBA, or RGB with the alpha dropped, into `out`; false with the cause in
  // `error` (out of memory, an empty image).
  bool (*encode)(const Image& image, bool with_alpha, std::string* out, std::string* error);
};

// The largest width or height of a picture that is read: a larger header is damage, and
// refusing it before anything is allocated keeps a corrupt file from asking for gigabytes.
// Nothing larger could become a texture anyway (Texture::maxSize).
constexpr int kMaxPngSide = 8192;

const PngCodec& libpngCodec();
const PngCodec& stbPngCodec();
// The back end this build was made with.
const PngCodec& chosenPngCodec();

// Reads the PNG file at `path` with `codec`: the work of Image::loadPng, which uses the chosen
// codec. False, with the cause in `error` and `rgba` empty, for a missing file, another kind of
// file, a header out of bounds or any damage the codec finds.
bool readPngFile(const PngCodec& codec, const std::string& path, int* width, int* height,
                 std::vector<uint8_t>* rgba, std::string* error);
// Encodes `image` with `codec` and replaces the file at `path` atomically: the work of
// Image::savePng.
bool writePngFile(const PngCodec& codec, const Image& image, const std::string& path,
                  bool with_alpha, std::string* error);

}  // namespace engine
