#pragma once

// PNG files for the picture tests: the colour types with what a reader must make of them, and
// files damaged in the ways a disk, a download or a bad tool damages them.

#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/unit/assets/asset_files.h"

namespace engine::testing {

struct ColourTypeCase {
  const char* name;
  PngFormat format;
  std::vector<std::vector<uint8_t>> rows;  // 2 x 2 pixels in the file's own layout
  std::vector<uint8_t> rgba;               // what the reader must give, rows top to bottom
};

inline std::vector<ColourTypeCase> colourTypeCases() {
  const std::vector<png_color> palette = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
  return {
      {"palette with tRNS",
       PngFormat(PNG_COLOR_TYPE_PALETTE).withPalette(palette, {0, 128}),
       {{0, 1}, {2, 0}},
       {255, 0, 0, 0, 0, 255, 0, 128, 0, 0, 255, 255, 255, 0, 0, 0}},
      {"2-bit palette",
       PngFormat(PNG_COLOR_TYPE_PALETTE, 2).withPalette(palette),
       {{0b01100000}, {0b00100000}},  // indices 1 2 / 0 2, packed from the high bits
       {0, 255, 0, 255, 0, 0, 255, 255, 255, 0, 0, 255, 0, 0, 255, 255}},
      {"grey + alpha",
       PngFormat(PNG_COLOR_TYPE_GRAY_ALPHA),
       {{10, 255, 200, 0}, {128, 64, 255, 255}},
       {10, 10, 10, 255, 200, 200, 200, 0, 128, 128, 128, 64, 255, 255, 255, 255}},
      {"1-bit grey",
       PngFormat(PNG_COLOR_TYPE_GRAY, 1),
       {{0b10000000}, {0b01000000}},
       {255, 255, 255, 255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255, 255}},
      {"grey with a transparent level",
       PngFormat(PNG_COLOR_TYPE_GRAY).withTransparentGrey(50),
       {{50, 60}, {70, 50}},
       {50, 50, 50, 0, 60, 60, 60, 255, 70, 70, 70, 255, 50, 50, 50, 0}},
      {"16-bit RGB",
       PngFormat(PNG_COLOR_TYPE_RGB, 16),
       {{0xff, 0xff, 0, 0, 0x80, 0x80, 0, 0, 0xff, 0xff, 0, 0},
        {0x40, 0x40, 0x40, 0x40, 0x40, 0x40, 0, 0, 0, 0, 0, 0}},
       {255, 0, 128, 255, 0, 255, 0, 255, 64, 64, 64, 255, 0, 0, 0, 255}},
      {"16-bit RGBA",
       PngFormat(PNG_COLOR_TYPE_RGBA, 16),
       {{0xff, 0xff, 0, 0, 0, 0, 0x80, 0x80, 0, 0, 0, 0, 0xff, 0xff, 0xff, 0xff},
        {0x10, 0x10, 0x20, 0x20, 0x30, 0x30, 0xff, 0xff, 0, 0, 0, 0, 0, 0, 0, 0}},
       {255, 0, 0, 128, 0, 0, 255, 255, 16, 32, 48, 255, 0, 0, 0, 0}},
      {"16-bit grey between two levels",  // 0x807f is nearer 0x80 than 0x7f, 0x7f80 the other way
       PngFormat(PNG_COLOR_TYPE_GRAY, 16),
       {{0x80, 0x7f, 0x7f, 0x80}, {0x00, 0x80, 0xff, 0x7f}},
       {128, 128, 128, 255, 127, 127, 127, 255, 0, 0, 0, 255, 255, 255, 255, 255}},
      {"interlaced RGB",
       PngFormat(PNG_COLOR_TYPE_RGB).withInterlace(),
       {{1, 2, 3, 4, 5, 6}, {7, 8, 9, 10, 11, 12}},
       {1, 2, 3, 255, 4, 5, 6, 255, 7, 8, 9, 255, 10, 11, 12, 255}},
  };
}

inline std::string bigEndian32(uint32_t v) {
  return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
          static_cast<char>(v)};
}

// One chunk with its length and a right CRC.
inline std::string pngChunk(const std::string& type, const std::string& body) {
  const std::string typed = type + body;
  const auto crc =
      crc32(0, reinterpret_cast<const Bytef*>(typed.data()), static_cast<uInt>(typed.size()));
  return bigEndian32(static_cast<uint32_t>(body.size())) + typed +
         bigEndian32(static_cast<uint32_t>(crc));
}

inline std::string ihdrBody(uint32_t width, uint32_t height, int depth = 8, int colour = 6) {
  return bigEndian32(width) + bigEndian32(height) +
         std::string{static_cast<char>(depth), static_cast<char>(colour), 0, 0, 0};
}

inline std::string zlibCompressed(const std::string& raw) {
  uLongf size = compressBound(static_cast<uLong>(raw.size()));
  std::string out(size, '\0');
  compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(raw.data()),
            static_cast<uLong>(raw.size()), 9);
  out.resize(size);
  return out;
}

// A file of the given chunks after the signature; `idat` raw rows are compressed here.
inline std::string pngOf(const std::string& ihdr, const std::string& idat_raw,
                         const std::string& extra_chunks = "") {
  return std::string("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", ihdr) + extra_chunks +
         pngChunk("IDAT", zlibCompressed(idat_raw)) + pngChunk("IEND", "");
}

// A 4 x 4 RGBA picture's rows, each behind its filter byte.
inline std::string rowsOf4x4(int rows = 4) {
  std::string raw;
  for (int y = 0; y < rows; ++y) {
    raw.push_back(0);
    for (int i = 0; i < 16; ++i) raw.push_back(static_cast<char>(y * 16 + i));
  }
  return raw;
}

struct DamagedFile {
  const char* name;
  std::string bytes;
};

// Every one of these must be refused. `good` is a whole PNG file of noisy pixels, so that
// cutting it in half lands inside the pixel data.
inline std::vector<DamagedFile> damagedPngFiles(const std::string& good) {
  const std::string sig("\x89PNG\r\n\x1a\n", 8);
  auto flipped = [&](size_t at) {
    std::string bytes = good;
    bytes[at] = static_cast<char>(bytes[at] ^ 0x40);
    return bytes;
  };
  return {
      {"garbage", "this is a text file, not a picture\n"},
      {"cut inside the signature", good.substr(0, 5)},
      {"cut inside the header", good.substr(0, 12)},
      {"cut inside the pixel data", good.substr(0, good.size() / 2)},
      {"cut before the end chunk", good.substr(0, good.size() - 12)},
      {"header CRC wrong", flipped(8 + 8 + 13)},
      {"pixel data CRC wrong", flipped(good.size() / 2)},
      {"huge declared size", pngOf(ihdrBody(100000, 100000), rowsOf4x4())},
      {"one pixel over the side limit", pngOf(ihdrBody(8193, 1), rowsOf4x4(1))},
      {"zero width", pngOf(ihdrBody(0, 4), rowsOf4x4())},
      {"no such bit depth", pngOf(ihdrBody(4, 4, 7), rowsOf4x4())},
      {"too few rows", pngOf(ihdrBody(4, 4), rowsOf4x4(2))},
      {"pixel data not deflated", sig + pngChunk("IHDR", ihdrBody(4, 4)) +
                                      pngChunk("IDAT", "not deflate data at all") +
                                      pngChunk("IEND", "")},
      {"no pixel data", sig + pngChunk("IHDR", ihdrBody(4, 4)) + pngChunk("IEND", "")},
      {"palette picture without a palette", pngOf(ihdrBody(4, 4, 8, 3), rowsOf4x4())},
      {"unknown critical chunk", pngOf(ihdrBody(4, 4), rowsOf4x4(), pngChunk("QQQQ", "x"))},
  };
}

}  // namespace engine::testing
