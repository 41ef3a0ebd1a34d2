// PNG through stb_image and stb_image_write, which carry their own inflate and deflate: the
// back end of builds without libpng and zlib.
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "engine/assets/image.h"
#include "engine/assets/png_codec.h"

namespace engine {
namespace {

// stb grows its buffers as a file's data asks, without limit: a small file of pixel data that
// inflates without end would take all memory. Every allocation of a decode is held to what a
// picture of the header's size can need.
thread_local size_t t_allocation_cap = 0;

void* cappedMalloc(size_t bytes) { return bytes > t_allocation_cap ? nullptr : std::malloc(bytes); }
void* cappedRealloc(void* p, size_t bytes) {
  return bytes > t_allocation_cap ? nullptr : std::realloc(p, bytes);
}

}  // namespace
}  // namespace engine

#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#define STBI_MALLOC(bytes) engine::cappedMalloc(bytes)
#define STBI_REALLOC(p, bytes) engine::cappedRealloc(p, bytes)
#define STBI_FREE(p) std::free(p)
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

#define STBI_WRITE_NO_STDIO
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace engine {
namespace {

struct AllocationCap {
  explicit AllocationCap(size_t bytes) { t_allocation_cap = bytes; }
  ~AllocationCap() { t_allocation_cap = 0; }
  AllocationCap(const AllocationCap&) = delete;
  AllocationCap& operator=(const AllocationCap&) = delete;
};

// The most that a decode of a `width` x `height` picture from a file of `file_bytes` holds in
// one buffer: the file's pixel data (gathered in a buffer that doubles), or the inflated rows
// at 16 bits a channel with their filter bytes and interlace passes, or the 16-bit pixels.
size_t allocationCap(int width, int height, size_t file_bytes) {
  const size_t rows = static_cast<size_t>(height) * (8 * static_cast<size_t>(width) + 16);
  return std::max(2 * file_bytes, rows) + (64 << 10);
}

std::array<uint32_t, 256> makeCrcTable() {
  std::array<uint32_t, 256> table{};
  for (uint32_t n = 0; n < 256; ++n) {
    uint32_t c = n;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  return table;
}

uint32_t crc32(const unsigned char* p, size_t length) {
  static const std::array<uint32_t, 256> table = makeCrcTable();
  uint32_t c = 0xFFFFFFFFu;
  for (size_t i = 0; i < length; ++i) c = table[(c ^ p[i]) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

uint32_t bigEndian32(const unsigned char* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

// stb_image checks no chunk sums and reads past a cut-off file as zeros, so the chunks are
// walked first, as libpng does while it reads: each one whole and with its CRC right, up to
// IEND.
bool checkChunks(const std::string& file, std::string* error) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(file.data());
  size_t at = 8;  // past the signature
  while (true) {
    if (file.size() - at < 12) {
      *error = "unexpected end of file";
      return false;
    }
    const uint32_t length = bigEndian32(bytes + at);
    if (length > file.size() - at - 12) {
      *error = "unexpected end of file";
      return false;
    }
    const unsigned char* type = bytes + at + 4;
    if (crc32(type, 4 + size_t{length}) != bigEndian32(type + 4 + length)) {
      *error = std::string(reinterpret_cast<const char*>(type), 4) + ": CRC error";
      return false;
    }
    if (std::memcmp(type, "IEND", 4) == 0) return true;
    at += 12 + size_t{length};
  }
}

// 16-bit samples round to the nearest 8-bit level, as libpng scales them.
uint8_t scale16(uint16_t v) { return static_cast<uint8_t>((uint32_t{v} * 255 + 32895) >> 16); }

bool decode(const std::string& file, int width, int height, std::vector<uint8_t>* rgba,
            std::string* error) {
  if (!checkChunks(file, error)) return false;
  const auto* bytes = reinterpret_cast<const stbi_uc*>(file.data());
  const int length = static_cast<int>(file.size());
  if (static_cast<size_t>(length) != file.size()) {
    *error = "the file is too large";
    return false;
  }
  const size_t count = static_cast<size_t>(width) * height * 4;
  AllocationCap cap(allocationCap(width, height, file.size()));
  int w = 0, h = 0, channels = 0;
  bool ok = false;
  try {
    if (stbi_is_16_bit_from_memory(bytes, length)) {
      stbi_us* px = stbi_load_16_from_memory(bytes, length, &w, &h, &channels, 4);
      if (px && w == width && h == height) {
        rgba->resize(count);
        for (size_t i = 0; i < count; ++i) (*rgba)[i] = scale16(px[i]);
        ok = true;
      }
      stbi_image_free(px);
    } else {
      stbi_uc* px = stbi_load_from_memory(bytes, length, &w, &h, &channels, 4);
      if (px && w == width && h == height) {
        rgba->assign(px, px + count);
        ok = true;
      }
      stbi_image_free(px);
    }
  } catch (const std::bad_alloc&) {
    *error = "out of memory";
    return false;
  }
  if (ok) return true;
  const char* reason = stbi_failure_reason();
  if (w != 0 && (w != width || h != height)) {
    *error = "damaged header";
  } else if (reason && std::strcmp(reason, "outofmem") == 0) {
    *error = "more pixel data than the picture holds, or out of memory";
  } else {
    *error = std::string("damaged picture data (") + (reason ? reason : "unknown") + ")";
  }
  return false;
}

void appendToString(void* context, void* data, int size) {
  static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                             static_cast<size_t>(size));
}

bool encode(const Image& image, bool with_alpha, std::string* out, std::string* error) {
  if (image.empty()) {
    *error = "the image is empty";
    return false;
  }
  const int w = image.width(), h = image.height();
  // stb counts the bytes of a picture in an int.
  if (static_cast<uint64_t>(w) * h * 4 + h > (1u << 30)) {
    *error = "the image is too large";
    return false;
  }
  out->clear();
  try {
    int written = 0;
    if (with_alpha) {
      written = stbi_write_png_to_func(appendToString, out, w, h, 4, image.data(), w * 4);
    } else {
      std::vector<uint8_t> rgb(static_cast<size_t>(w) * h * 3);
      const uint8_t* src = image.data();
      for (size_t i = 0, n = static_cast<size_t>(w) * h; i < n; ++i)
        std::memcpy(&rgb[i * 3], src + i * 4, 3);
      written = stbi_write_png_to_func(appendToString, out, w, h, 3, rgb.data(), w * 3);
    }
    if (!written) {
      *error = "out of memory";
      return false;
    }
  } catch (const std::bad_alloc&) {
    *error = "out of memory";
    return false;
  }
  return true;
}

}  // namespace

const PngCodec& stbPngCodec() {
  static const PngCodec codec{"stb", decode, encode};
  return codec;
}

}  // namespace engine
