#pragma once

// Small real files for the asset tests: a temporary folder, PNG files written with libpng
// directly (so the reader is checked against an independent writer), and a capture of the
// log lines.

#include <png.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/assets/asset_watcher.h"
#include "engine/assets/image.h"
#include "engine/core/log.h"

namespace engine::testing {

// A fresh folder under the system temp folder, removed with everything in it at the end.
class TempDir {
 public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "orvane-assets-XXXXXX");
    path_ = mkdtemp(pattern.data());
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  std::string path(const std::string& name = "") const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

// Collects the `log:` lines while alive; the platform log is kept quiet meanwhile.
class LogCapture {
 public:
  LogCapture() {
    setPlatformLogEnabled(false);
    setTraceSink([this](const std::string& channel, const std::string& text) {
      if (channel == "log") lines_.push_back(text);
    });
  }
  ~LogCapture() {
    setTraceSink(nullptr);
    setPlatformLogEnabled(true);
  }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<std::string>& lines() const { return lines_; }
  void clear() { lines_.clear(); }

 private:
  std::vector<std::string> lines_;
};

// Records, while alive, the pictures and atlas pages that go for good, in order.
class GoneRecorder : public AssetWatcher {
 public:
  GoneRecorder() { watch(this); }
  ~GoneRecorder() { unwatch(this); }
  GoneRecorder(const GoneRecorder&) = delete;
  GoneRecorder& operator=(const GoneRecorder&) = delete;

  void textureGone(const Texture* t) override { textures.push_back(t); }
  void pageGone(const AtlasPage* p) override { pages.push_back(p); }

  std::vector<const Texture*> textures;
  std::vector<const AtlasPage*> pages;
};

// How a raw PNG is encoded: colour type, bit depth, optional palette and tRNS, interlace.
struct PngFormat {
  explicit PngFormat(int colour, int depth = 8) : colour_type(colour), bit_depth(depth) {}
  PngFormat& withPalette(std::vector<png_color> colours, std::vector<uint8_t> alpha = {}) {
    palette = std::move(colours);
    trns_alpha = std::move(alpha);
    return *this;
  }
  PngFormat& withTransparentGrey(uint16_t level) {
    has_trns_colour = true;
    trns_colour.gray = level;
    return *this;
  }
  PngFormat& withInterlace() {
    interlaced = true;
    return *this;
  }

  int colour_type;
  int bit_depth;
  std::vector<png_color> palette;
  std::vector<uint8_t> trns_alpha;  // palette alpha entries
  bool has_trns_colour = false;     // grey/RGB files: one colour made transparent
  png_color_16 trns_colour{};
  bool interlaced = false;
};

// Writes `rows` (already packed in the format's layout, top row first) as a PNG file.
// A test helper: a libpng error aborts the test program, which is loud enough.
inline void writeRawPng(const std::string& path, int width, int height, const PngFormat& fmt,
                        std::vector<std::vector<uint8_t>> rows) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) std::abort();
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  png_init_io(png, f);
  png_set_IHDR(png, info, width, height, fmt.bit_depth, fmt.colour_type,
               fmt.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (!fmt.palette.empty()) {
    png_set_PLTE(png, info, fmt.palette.data(), static_cast<int>(fmt.palette.size()));
  }
  if (!fmt.trns_alpha.empty() || fmt.has_trns_colour) {
    png_set_tRNS(png, info, fmt.trns_alpha.empty() ? nullptr : fmt.trns_alpha.data(),
                 static_cast<int>(fmt.trns_alpha.size()),
                 fmt.has_trns_colour ? &fmt.trns_colour : nullptr);
  }
  std::vector<png_bytep> pointers;
  for (auto& row : rows) pointers.push_back(row.data());
  png_set_rows(png, info, pointers.data());
  png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
  png_destroy_write_struct(&png, &info);
  std::fclose(f);
}

// An image filled with one colour.
inline Image solidImage(int width, int height, uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
  Image img(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      uint8_t* p = img.pixel(x, y);
      p[0] = r, p[1] = g, p[2] = b, p[3] = a;
    }
  }
  return img;
}

inline std::string readBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

}  // namespace engine::testing
