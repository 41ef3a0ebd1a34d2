#include "engine/assets/image.h"

#include <png.h>

#include <algorithm>
#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "engine/assets/png_encoder.h"
#include "engine/core/atomic_file.h"
#include "engine/core/log.h"

namespace engine {
namespace {

// Pictures of the game are at most a few thousand pixels wide; a larger header is damage, and
// refusing it keeps a corrupt file from asking for gigabytes.
constexpr int kMaxSide = 16384;

struct FileCloser {
  void operator()(FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<FILE, FileCloser>;

// libpng reports errors through a callback that must not return: the message is kept here
// and control goes back to the setjmp of the decoding function.
struct PngError {
  char message[128] = "";
};

[[noreturn]] void onPngError(png_structp png, png_const_charp message) {
  auto* err = static_cast<PngError*>(png_get_error_ptr(png));
  std::snprintf(err->message, sizeof err->message, "%s", message);
  png_longjmp(png, 1);
}
void onPngWarning(png_structp, png_const_charp) {}  // ancillary-chunk noise is not our concern

// Reads through our own function so that a short file says so rather than "Read Error".
void readFromFile(png_structp png, png_bytep out, png_size_t length) {
  auto* f = static_cast<FILE*>(png_get_io_ptr(png));
  if (std::fread(out, 1, length, f) != length) png_error(png, "unexpected end of file");
}

// The decoding proper, with no C++ objects of its own between setjmp and the libpng calls:
// longjmp must not skip destructors. The caller owns every buffer.
bool decode(FILE* f, std::vector<uint8_t>* pixels, std::vector<png_bytep>* rows, int* width,
            int* height, PngError* err) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, err, onPngError, onPngWarning);
  if (!png) {
    std::snprintf(err->message, sizeof err->message, "out of memory");
    return false;
  }
  png_infop info = png_create_info_struct(png);
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    return false;
  }
  png_set_read_fn(png, f, readFromFile);
  png_set_user_limits(png, kMaxSide, kMaxSide);
  png_read_info(png, info);

  const png_uint_32 w = png_get_image_width(png, info);
  const png_uint_32 h = png_get_image_height(png, info);
  const int colour = png_get_color_type(png, info);
  // Everything becomes 8-bit RGBA with straight alpha.
  png_set_expand(png);  // palette -> RGB, grey < 8 bits -> 8 bits, tRNS -> alpha
  png_set_scale_16(png);
  if (colour == PNG_COLOR_TYPE_GRAY || colour == PNG_COLOR_TYPE_GRAY_ALPHA) {
    png_set_gray_to_rgb(png);
  }
  if (!(colour & PNG_COLOR_MASK_ALPHA) && !png_get_valid(png, info, PNG_INFO_tRNS)) {
    png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
  }
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  if (png_get_rowbytes(png, info) != static_cast<size_t>(w) * 4) {
    png_error(png, "unsupported pixel layout");
  }

  pixels->assign(static_cast<size_t>(w) * h * 4, 0);
  rows->resize(h);
  for (png_uint_32 y = 0; y < h; ++y) (*rows)[y] = pixels->data() + static_cast<size_t>(y) * w * 4;
  png_read_image(png, rows->data());
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  *width = static_cast<int>(w);
  *height = static_cast<int>(h);
  return true;
}

uint32_t bigEndian32(const unsigned char* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

}  // namespace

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
  File f(std::fopen(path.c_str(), "rb"));
  if (!f) {
    log("cannot read picture %s: %s", path.c_str(), std::strerror(errno));
    return false;
  }
  unsigned char signature[8];
  if (std::fread(signature, 1, sizeof signature, f.get()) != sizeof signature ||
      png_sig_cmp(signature, 0, sizeof signature) != 0) {
    log("cannot read picture %s: not a PNG file", path.c_str());
    return false;
  }
  std::rewind(f.get());
  std::vector<uint8_t> pixels;
  std::vector<png_bytep> rows;
  int w = 0, h = 0;
  PngError err;
  if (!decode(f.get(), &pixels, &rows, &w, &h, &err)) {
    log("cannot read picture %s: %s", path.c_str(), err.message);
    return false;
  }
  width_ = w;
  height_ = h;
  pixels_ = std::move(pixels);
  return true;
}

bool Image::readPngSize(const std::string& path, int* width, int* height, std::string* reason) {
  auto fail = [&](const char* why) {
    if (reason) *reason = why;
    return false;
  };
  File f(std::fopen(path.c_str(), "rb"));
  if (!f) return fail(std::strerror(errno));
  // Signature, then the IHDR chunk: length, type, width, height.
  unsigned char head[24];
  const size_t got = std::fread(head, 1, sizeof head, f.get());
  if (got < 8 || png_sig_cmp(head, 0, 8) != 0) return fail("not a PNG file");
  if (got < sizeof head) return fail("unexpected end of file");
  if (std::memcmp(head + 12, "IHDR", 4) != 0) return fail("damaged header");
  const uint32_t w = bigEndian32(head + 16), h = bigEndian32(head + 20);
  if (w == 0 || h == 0 || w > kMaxSide || h > kMaxSide) return fail("bad picture size");
  if (width) *width = static_cast<int>(w);
  if (height) *height = static_cast<int>(h);
  return true;
}

bool Image::savePng(const std::string& path, bool with_alpha) const {
  std::string file, error;
  if (!encodePng(*this, with_alpha, &file, &error)) {
    log("cannot write picture %s: %s", path.c_str(), error.c_str());
    return false;
  }
  // Never written in place: a full disk or a crash must not leave a cut-off picture where a
  // whole one was.
  if (!replaceFileAtomically(path, file, &error)) {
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
