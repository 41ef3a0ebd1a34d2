#include "engine/assets/image.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "engine/assets/png_codec.h"
#include "engine/core/atomic_file.h"
#include "engine/core/log.h"

namespace engine {
namespace {

constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
// The signature, then the IHDR chunk's length, type, width and height.
constexpr size_t kHeadBytes = 24;
// Room for ancillary chunks (colour profiles, text) beside the pixel data.
constexpr uint64_t kChunkSlack = 1 << 20;

struct FileCloser {
  void operator()(FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<FILE, FileCloser>;

uint32_t bigEndian32(const unsigned char* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

// Checks the first `got` bytes of a file; the cause of a refusal goes to `why`.
bool parseHead(const unsigned char* head, size_t got, int* width, int* height, const char** why) {
  if (got < sizeof kSignature || std::memcmp(head, kSignature, sizeof kSignature) != 0) {
    *why = "not a PNG file";
    return false;
  }
  if (got < kHeadBytes) {
    *why = "unexpected end of file";
    return false;
  }
  if (std::memcmp(head + 12, "IHDR", 4) != 0) {
    *why = "damaged header";
    return false;
  }
  const uint32_t w = bigEndian32(head + 16), h = bigEndian32(head + 20);
  if (w == 0 || h == 0 || w > kMaxPngSide || h > kMaxPngSide) {
    *why = "bad picture size";
    return false;
  }
  *width = static_cast<int>(w);
  *height = static_cast<int>(h);
  return true;
}

// A file far larger than its picture stored without compression, 16 bits a channel, is not a
// picture file: refused before it is read into memory.
uint64_t largestFile(int width, int height) {
  return uint64_t{2} * static_cast<uint64_t>(height) * (8 * static_cast<uint64_t>(width) + 1) +
         kChunkSlack;
}

// Opens `path` into `f` and reads the picture's size from its header; false with the cause in
// `error` when the file cannot be read or is no PNG.
bool openPng(const std::string& path, File* f, int* w, int* h, std::string* error) {
  f->reset(std::fopen(path.c_str(), "rb"));
  if (!*f) {
    *error = std::strerror(errno);
    return false;
  }
  unsigned char head[kHeadBytes];
  const size_t got = std::fread(head, 1, sizeof head, f->get());
  const char* why = "";
  if (!parseHead(head, got, w, h, &why)) {
    *error = why;
    return false;
  }
  return true;
}

}  // namespace

bool readPngFile(const PngCodec& codec, const std::string& path, int* width, int* height,
                 std::vector<uint8_t>* rgba, std::string* error) {
  rgba->clear();
  File f;
  int w = 0, h = 0;
  if (!openPng(path, &f, &w, &h, error)) return false;
  std::fseek(f.get(), 0, SEEK_END);
  const long size = std::ftell(f.get());
  if (size < 0 || static_cast<uint64_t>(size) > largestFile(w, h)) {
    *error = size < 0 ? std::strerror(errno) : "the file is far larger than its picture";
    return false;
  }
  std::string file;
  try {
    file.resize(static_cast<size_t>(size));
  } catch (const std::bad_alloc&) {
    *error = "out of memory";
    return false;
  }
  std::rewind(f.get());
  if (std::fread(file.data(), 1, file.size(), f.get()) != file.size()) {
    *error = std::ferror(f.get()) ? std::strerror(errno) : "the file shrank while it was read";
    return false;
  }
  f.reset();
  if (!codec.decode(file, w, h, rgba, error)) {
    rgba->clear();
    return false;
  }
  *width = w;
  *height = h;
  return true;
}

bool writePngFile(const PngCodec& codec, const Image& image, const std::string& path,
                  bool with_alpha, std::string* error) {
  std::string file;
  if (!codec.encode(image, with_alpha, &file, error)) return false;
  // Never written in place: a full disk or a crash must not leave a cut-off picture where a
  // whole one was.
  return replaceFileAtomically(path, file, error);
}

Image::Image(int width, int height) {
  if (width < 0 || height < 0) {
    log("image size %d x %d is negative; the image stays empty", width, height);
    return;
  }
  width_ = width;
  height_ = height;
  pixels_.assign(static_cast<size_t>(width) * height * 4, 0);
}

bool Image::loadPng(const std::string& path) {
  width_ = height_ = 0;
  pixels_.clear();
  std::vector<uint8_t> pixels;
  int w = 0, h = 0;
  std::string error;
  if (!readPngFile(chosenPngCodec(), path, &w, &h, &pixels, &error)) {
    log("cannot read picture %s: %s", path.c_str(), error.c_str());
    return false;
  }
  width_ = w;
  height_ = h;
  pixels_ = std::move(pixels);
  return true;
}

bool Image::readPngSize(const std::string& path, int* width, int* height, std::string* reason) {
  File f;
  int w = 0, h = 0;
  std::string why;
  if (!openPng(path, &f, &w, &h, &why)) {
    if (reason) *reason = why;
    return false;
  }
  if (width) *width = w;
  if (height) *height = h;
  return true;
}

bool Image::savePng(const std::string& path, bool with_alpha) const {
  std::string error;
  if (!writePngFile(chosenPngCodec(), *this, path, with_alpha, &error)) {
    log("cannot write picture %s: %s", path.c_str(), error.c_str());
    return false;
  }
  return true;
}

void Image::makeOpaque() {
  for (size_t i = 3; i < pixels_.size(); i += 4) pixels_[i] = 255;
}

void Image::flipVertically() {
  const size_t stride = static_cast<size_t>(width_) * 4;
  for (int top = 0, bottom = height_ - 1; top < bottom; ++top, --bottom) {
    std::swap_ranges(pixels_.begin() + top * stride, pixels_.begin() + (top + 1) * stride,
                     pixels_.begin() + bottom * stride);
  }
}

}  // namespace engine
