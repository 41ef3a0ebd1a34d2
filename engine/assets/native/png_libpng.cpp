#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/assets/native/png_encoder.h"
#include "engine/assets/png_codec.h"

namespace engine {
namespace {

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

struct Reader {
  const std::string* file;
  size_t at;
};

// Reads through our own function so that a short file says so rather than "Read Error".
void readFromMemory(png_structp png, png_bytep out, png_size_t length) {
  auto* in = static_cast<Reader*>(png_get_io_ptr(png));
  if (in->file->size() - in->at < length) png_error(png, "unexpected end of file");
  std::memcpy(out, in->file->data() + in->at, length);
  in->at += length;
}

// The decoding proper, with no C++ objects of its own between setjmp and the libpng calls:
// longjmp must not skip destructors. The caller owns every buffer.
bool decodeInto(Reader* in, int width, int height, std::vector<uint8_t>* pixels,
                std::vector<png_bytep>* rows, PngError* err) {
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
  png_set_read_fn(png, in, readFromMemory);
  png_set_user_limits(png, kMaxPngSide, kMaxPngSide);
  png_read_info(png, info);

  const png_uint_32 w = png_get_image_width(png, info);
  const png_uint_32 h = png_get_image_height(png, info);
  if (w != static_cast<png_uint_32>(width) || h != static_cast<png_uint_32>(height)) {
    png_error(png, "damaged header");
  }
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
  return true;
}

bool decode(const std::string& file, int width, int height, std::vector<uint8_t>* rgba,
            std::string* error) {
  Reader in{&file, 0};
  std::vector<png_bytep> rows;
  PngError err;
  if (!decodeInto(&in, width, height, rgba, &rows, &err)) {
    *error = err.message;
    return false;
  }
  return true;
}

}  // namespace

const PngCodec& libpngCodec() {
  static const PngCodec codec{"libpng", decode, encodePng};
  return codec;
}

}  // namespace engine
