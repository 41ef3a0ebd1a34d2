/*
 * Checks how Image saves, loads, measures and flips pictures, mostly through real PNG files in a
 * temporary folder. Known pixels are built in memory, sent through savePng or loadPng, and
 * compared as flat RGBA bytes; saved files also pass through a second decoder, so the writer is
 * not judged by its own reader alone. The failure tests open a LogCapture before the call, because
 * the log lines count as part of the result. The full-disk test does its failing write in a forked
 * child, and the parent then inspects the folder both share.
 */
#include "engine/assets/image.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "engine/assets/file_system.h"
#include "tests/unit/assets/asset_files.h"
#include "tests/unit/assets/png_samples.h"

namespace engine {
namespace {

using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using testing::LogCapture;
using testing::PngFormat;
using testing::readBytes;
using ::testing::SizeIs;
using testing::solidImage;
using ::testing::StartsWith;
using testing::TempDir;

std::vector<uint8_t> pixelsOf(const Image& img) {
  // The cast comes first so that the whole product is computed in size_t rather than in int.
  return {img.data(), img.data() + static_cast<size_t>(img.width()) * img.height() * 4};
}

// Reads a file with libpng's simplified reader: a second decoder, so that a mistake shared by
// our writer and our reader (say, both flipping rows) still shows.
struct Decoded {
  int width = 0, height = 0;
  bool file_has_alpha = false;
  std::vector<uint8_t> rgba;
};
// A failed read returns a Decoded with zero width and height, so the callers' size checks fail
// without a separate success flag.
Decoded decodeIndependently(const std::string& path) {
  png_image pi{};
  pi.version = PNG_IMAGE_VERSION;
  Decoded d;
  if (!png_image_begin_read_from_file(&pi, path.c_str())) return d;
  // The file's own format must be read here, before the next line replaces it with the format
  // wanted for the output.
  d.file_has_alpha = (pi.format & PNG_FORMAT_FLAG_ALPHA) != 0;
  pi.format = PNG_FORMAT_RGBA;
  // PNG_IMAGE_SIZE depends on pi.format, so the buffer can be sized only after RGBA is chosen: 3 x
  // 2 pixels give 24 bytes.
  d.rgba.resize(PNG_IMAGE_SIZE(pi));
  if (!png_image_finish_read(&pi, nullptr, d.rgba.data(), 0, nullptr)) return {};
  d.width = static_cast<int>(pi.width);
  d.height = static_cast<int>(pi.height);
  return d;
}

// A 3 x 2 picture whose every pixel differs, with three levels of alpha.
Image sampleImage() {
  // Red tells the columns apart and green the rows, so a swapped or mirrored pixel shows. Pixel
  // (2, 1), for example, is 90, 105, 61 with alpha 7.
  Image img(3, 2);
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 3; ++x) {
      uint8_t* p = img.pixel(x, y);
      p[0] = static_cast<uint8_t>(40 * x + 10);
      p[1] = static_cast<uint8_t>(100 * y + 5);
      p[2] = static_cast<uint8_t>(20 * (x + y) + 1);
      p[3] = static_cast<uint8_t>(x == 0 ? 255 : x == 1 ? 128 : 7);
    }
  }
  return img;
}

TEST(ImageTest, SavedPicturesReadBackUprightWithOrWithoutAlpha) {
  TempDir dir;
  const Image original = sampleImage();
  for (const bool with_alpha : {false, true}) {
    SCOPED_TRACE(with_alpha ? "RGBA" : "RGB");
    const std::string path = dir.path(with_alpha ? "rgba.png" : "rgb.png");
    ASSERT_TRUE(original.savePng(path, with_alpha));

    std::vector<uint8_t> expected = pixelsOf(original);
    // A file without alpha reads back opaque, while the colours under the lost alpha must stay as
    // they were: only bytes 3, 7, 11 and so on change.
    if (!with_alpha) {
      for (size_t i = 3; i < expected.size(); i += 4) expected[i] = 255;
    }
    const Decoded other = decodeIndependently(path);
    // The pixels alone could not tell an RGB file from an RGBA file full of 255s, so the stored
    // format is checked too.
    EXPECT_EQ(other.file_has_alpha, with_alpha);
    EXPECT_EQ(other.width, 3);
    EXPECT_EQ(other.height, 2);
    EXPECT_THAT(other.rgba, ElementsAreArray(expected));

    Image back;
    ASSERT_TRUE(back.loadPng(path));
    EXPECT_THAT(pixelsOf(back), ElementsAreArray(expected));
  }
}

// Tall pictures are compressed in bands on several threads and joined into one stream: every
// size (one band, bands of unequal rows, the most bands), noisy and flat, must read back whole
// with a second decoder, which checks the chunk sums and the stream's own sum.
TEST(ImageTest, PicturesCompressedInBandsReadBackWhole) {
  struct Case {
    int width, height;
    bool noisy;
  };
  const Case cases[] = {{1, 1, true},      {5, 63, true},      {300, 129, true},
                        {257, 1100, true}, {768, 1024, false}, {33, 4097, true}};
  TempDir dir;
  uint32_t seed = 12345;
  for (const Case& c : cases) {
    Image original(c.width, c.height);
    for (int y = 0; y < c.height; ++y) {
      for (int x = 0; x < c.width; ++x) {
        uint8_t* p = original.pixel(x, y);
        for (int k = 0; k < 4; ++k) {
          // Unsigned overflow wraps by definition, so the fixed seed gives the same noise on each
          // run. The top byte is used because the low bits of such a generator repeat after short
          // cycles.
          seed = seed * 1664525u + 1013904223u;
          // The flat case changes value every 100 rows: at row 250 the four channels are 40, 41,
          // 42 and 43. At its last row, 1023, the largest is 203, still within a byte.
          p[k] =
              c.noisy ? static_cast<uint8_t>(seed >> 24) : static_cast<uint8_t>(y / 100 * 20 + k);
        }
      }
    }
    for (const bool with_alpha : {false, true}) {
      SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) +
                   (with_alpha ? " RGBA" : " RGB"));
      const std::string path = dir.path("banded.png");
      ASSERT_TRUE(original.savePng(path, with_alpha));
      std::vector<uint8_t> expected = pixelsOf(original);
      if (!with_alpha) {
        for (size_t i = 3; i < expected.size(); i += 4) expected[i] = 255;
      }
      const Decoded other = decodeIndependently(path);
      // A failed decode has size 0 x 0 and stops the test here, before the pixels are compared.
      ASSERT_EQ(other.width, c.width);
      ASSERT_EQ(other.height, c.height);
      // A plain comparison keeps a mismatch to one short message; the 768 x 1024 picture alone has
      // 3,145,728 bytes to print.
      EXPECT_TRUE(other.rgba == expected);
    }
  }
}

TEST(ImageTest, EveryColourTypeDecodesToStraightRgba) {
  TempDir dir;
  for (const testing::ColourTypeCase& c : testing::colourTypeCases()) {
    SCOPED_TRACE(c.name);
    const std::string path = dir.path("case.png");
    testing::writeRawPng(path, 2, 2, c.format, c.rows);
    Image img;
    ASSERT_TRUE(img.loadPng(path));
    ASSERT_EQ(img.width(), 2);
    ASSERT_EQ(img.height(), 2);
    EXPECT_THAT(pixelsOf(img), ElementsAreArray(c.rgba));
  }
}

// A noisy picture compresses badly, so cutting its file in half lands inside the pixel data.
std::string writeNoisyPng(const TempDir& dir) {
  Image img(64, 64);
  uint32_t seed = 12345;
  for (size_t i = 0; i < 64 * 64 * 4; ++i) {
    // The generator wraps modulo 2^32, and bits 16 to 23 of each state become the next byte, so
    // the picture is the same on each run.
    seed = seed * 1103515245u + 12345u;
    img.data()[i] = static_cast<uint8_t>(seed >> 16);
  }
  const std::string path = dir.path("noisy.png");
  img.savePng(path, true);
  return path;
}

TEST(ImageTest, UnreadableFilesLogOneLineNamingTheFileAndLeaveTheImageEmpty) {
  TempDir dir;
  const std::string good = testing::readBytes(writeNoisyPng(dir));
  struct Case {
    const char* name;
    std::string bytes;  // nothing written when empty
  };
  std::vector<Case> cases = {{"missing", ""}};
  // The list returned by damagedPngFiles lives until the loop ends, so its strings can be moved
  // out instead of copied.
  for (testing::DamagedFile& d : testing::damagedPngFiles(good))
    cases.push_back({d.name, std::move(d.bytes)});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir.path(c.name + std::string(".png"));
    if (!c.bytes.empty()) testing::writeBytes(path, c.bytes);
    LogCapture log;
    // The image starts with pixels, so finding it empty afterwards proves that a failed load drops
    // the old picture.
    Image img = sampleImage();
    EXPECT_FALSE(img.loadPng(path));
    EXPECT_TRUE(img.empty());
    EXPECT_EQ(img.width(), 0);
    // This must be an ASSERT: the next line indexes the first log line, which may not exist.
    ASSERT_THAT(log.lines(), SizeIs(1));
    EXPECT_THAT(log.lines()[0], StartsWith("cannot read picture " + path + ": "));
  }
}

// The 20-byte cut ends just after the width: 8 bytes of signature, 4 of length, 4 of type and 4 of
// width. The height is missing, so the size must be refused.
TEST(ImageTest, SizeComesFromTheHeaderAlone) {
  TempDir dir;
  const std::string full = testing::readBytes(writeNoisyPng(dir));
  struct Case {
    const char* name;
    std::string bytes;
    bool readable;
  };
  // Signature (8 bytes) and the IHDR chunk (25) are all the size needs.
  const Case cases[] = {
      {"whole file", full, true},
      {"header only", full.substr(0, 33), true},
      {"cut inside the header", full.substr(0, 20), false},
      {"not a PNG", "GIF89a........................", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir.path("size.png");
    testing::writeBytes(path, c.bytes);
    // Starting at -1 means that a call which reports success without filling in the size is
    // caught.
    int w = -1, h = -1;
    std::string reason;
    EXPECT_EQ(Image::readPngSize(path, &w, &h, &reason), c.readable);
    if (c.readable) {
      EXPECT_EQ(w, 64);
      EXPECT_EQ(h, 64);
    } else {
      EXPECT_FALSE(reason.empty());
    }
  }
}

TEST(ImageTest, SavingFailuresLogOneLineAndReturnFalse) {
  TempDir dir;
  struct Case {
    const char* name;
    Image image;
    std::string path;
  };
  const Case cases[] = {
      {"empty image", Image(), dir.path("empty.png")},
      {"folder missing", sampleImage(), dir.path("no/such/folder/out.png")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture log;
    EXPECT_FALSE(c.image.savePng(c.path, false));
    ASSERT_THAT(log.lines(), SizeIs(1));
    EXPECT_THAT(log.lines()[0], HasSubstr("cannot write picture " + c.path));
  }
}

// A disk that fills up mid-write, made by the file-size limit in a child: the game must live
// on (no SIGXFSZ), say that the picture was not saved, and keep the picture saved before.
TEST(ImageTest, AFullDiskKeepsTheOldPictureAndTheGameAlive) {
  TempDir dir;
  const std::string path = dir.path("screenshot.png");
  ASSERT_TRUE(solidImage(8, 8, 200, 30, 30).savePng(path, false));
  const std::string before = readBytes(path);
  // Noise does not compress: far larger than the limit below.
  Image noise(256, 256);
  // The index is converted to unsigned, so the product wraps instead of overflowing a signed int.
  for (int i = 0; i < 256 * 256 * 4; ++i)
    noise.data()[i] = static_cast<uint8_t>(i * 2654435761u >> 13);

  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  // The child reports through its exit code, since a failed expectation recorded in its copy of
  // memory would never reach the parent. Leaving by _exit also skips destructors and the rest of
  // the test run.
  if (child == 0) {
    FileSystem::setWritablePath(dir.path());  // the engine's start, as every program makes it
    // The current limits are read first so that only the soft one changes; the limit binds the
    // child alone, and the parent keeps its own.
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    // The limit stays above the old picture's size, so a file as small as that one would still
    // fit: a 90-byte picture gives 4096, a 5000-byte one 5100.
    limit.rlim_cur = std::max<rlim_t>(before.size() + 100, 4096);
    ::setrlimit(RLIMIT_FSIZE, &limit);
    LogCapture log;
    const bool saved = noise.savePng(path, false);
    // The size test comes first, so that an empty log is never indexed.
    const bool one_line = log.lines().size() == 1 &&
                          log.lines()[0].find("cannot write picture " + path) != std::string::npos;
    ::_exit(!saved && one_line ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // SIGXFSZ kills a process by default, which would show here as a child that did not exit by
  // itself.
  ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the write did not fail with exactly one log line";
  EXPECT_EQ(readBytes(path), before);
  const auto left = std::distance(std::filesystem::directory_iterator(dir.path()),
                                  std::filesystem::directory_iterator());
  EXPECT_EQ(left, 1) << "a temporary file was left behind";
}

// Height 1 must stay unchanged, 2 swaps its rows, and 3 keeps its middle row: red values 1, 2, 3
// become 3, 2, 1. Column 0 is left unset and must still read 0, so a sideways mirror would show as
// well.
TEST(ImageTest, FlipReversesTheRowOrder) {
  for (const int height : {1, 2, 3}) {
    SCOPED_TRACE(height);
    Image img(2, height);
    for (int y = 0; y < height; ++y) img.pixel(1, y)[0] = static_cast<uint8_t>(y + 1);
    img.flipVertically();
    for (int y = 0; y < height; ++y) {
      EXPECT_EQ(img.pixel(1, y)[0], height - y);
      EXPECT_EQ(img.pixel(0, y)[0], 0);
    }
  }
}

TEST(ImageTest, NegativeSizeGivesAnEmptyImage) {
  // The constructor itself logs, so the capture has to exist before the image does.
  LogCapture log;
  const Image img(-3, 4);
  EXPECT_TRUE(img.empty());
  EXPECT_THAT(log.lines(), SizeIs(1));
}

}  // namespace
}  // namespace engine
