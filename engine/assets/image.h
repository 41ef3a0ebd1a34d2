#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// An RGBA8 picture in memory, rows top to bottom, colour not premultiplied.
class Image {
 public:
  Image() = default;
  Image(int width, int height);  // transparent black; negative sizes give an empty image

  // Reads a PNG file (any colour type; converted to RGBA8). On failure logs one line naming the
  // file and returns false, leaving the image empty.
  bool loadPng(const std::string& path);
  // Reads only the size from the PNG header (cheap, logs nothing); false when unreadable, with
  // the cause in `reason` when given.
  static bool readPngSize(const std::string& path, int* width, int* height,
                          std::string* reason = nullptr);
  // Writes RGB (alpha dropped) or RGBA, replacing the file atomically (replaceFileAtomically):
  // a failed write, a full disk included, leaves the old file whole. False (and one log line)
  // on failure.
  bool savePng(const std::string& path, bool with_alpha) const;

  int width() const { return width_; }
  int height() const { return height_; }
  bool empty() const { return width_ == 0 || height_ == 0; }
  uint8_t* data() { return pixels_.data(); }
  const uint8_t* data() const { return pixels_.data(); }
  uint8_t* pixel(int x, int y) { return &pixels_[(static_cast<size_t>(y) * width_ + x) * 4]; }
  const uint8_t* pixel(int x, int y) const {
    return &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
  }
  // Reverses the row order (GL reads rows bottom to top).
  void flipVertically();
  // Every pixel's alpha becomes 255: the picture as a file saved without alpha reads back.
  void makeOpaque();

 private:
  int width_ = 0, height_ = 0;
  std::vector<uint8_t> pixels_;
};

}  // namespace engine
