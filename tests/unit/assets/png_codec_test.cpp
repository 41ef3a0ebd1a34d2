/*
 * Compares the two PNG codecs with each other, with libpng's simplified reader and with known
 * samples. The PngCodecTest cases run once for each codec in kCodecs and go through readPngFile
 * and writePngFile, or encode directly when only bytes are needed. The PngCodecsAgree tests
 * instead decode one file with both codecs and compare the results, over generated formats and
 * over the pictures on disk. Reads through a codec are gathered by readWith into a Decoded, so a
 * failed check can print the cause.
 */
#include "engine/assets/png_codec.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/assets/image.h"
#include "tests/unit/assets/asset_files.h"
#include "tests/unit/assets/png_samples.h"

// Both PNG back ends, whichever one the build chose: each reads what the other writes, they
// agree pixel for pixel on the game's pictures and on every format, and both refuse the same
// damaged files.

namespace engine {

// Cases and failures name the codec rather than its address.
void PrintTo(const PngCodec* codec, std::ostream* out) { *out << codec->name; }

namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAreArray;
using testing::TempDir;

// The addresses are kept for the whole run, so both functions must return references to objects
// that live as long.
const PngCodec* const kCodecs[] = {&libpngCodec(), &stbPngCodec()};

struct Decoded {
  bool ok = false;
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
  std::string error;
};
Decoded readWith(const PngCodec& codec, const std::string& path) {
  Decoded d;
  d.ok = readPngFile(codec, path, &d.width, &d.height, &d.rgba, &d.error);
  return d;
}

// libpng's simplified reader: a decoder of neither back end's making.
std::vector<uint8_t> readIndependently(const std::string& path) {
  // An empty result stands for failure and can't equal the pixels of a real picture. Only bytes
  // are returned, so callers check the width and height by other means.
  png_image pi{};
  pi.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&pi, path.c_str())) return {};
  pi.format = PNG_FORMAT_RGBA;
  std::vector<uint8_t> rgba(PNG_IMAGE_SIZE(pi));
  if (!png_image_finish_read(&pi, nullptr, rgba.data(), 0, nullptr)) return {};
  return rgba;
}

std::vector<uint8_t> pixelsOf(const Image& img) {
  return {img.data(), img.data() + static_cast<size_t>(img.width()) * img.height() * 4};
}

// GoogleTest builds a new fixture for each test and codec, so dir_ is not shared between them; the
// count of leftover files depends on that.
class PngCodecTest : public ::testing::TestWithParam<const PngCodec*> {
 protected:
  const PngCodec& codec() const { return *GetParam(); }
  TempDir dir_;
};

// GoogleTest puts this text into the test's name, so a codec's name must be unique and hold only
// letters, digits and underscores.
std::string codecName(const ::testing::TestParamInfo<const PngCodec*>& info) {
  return info.param->name;
}
INSTANTIATE_TEST_SUITE_P(Codecs, PngCodecTest, ::testing::ValuesIn(kCodecs), codecName);

TEST_P(PngCodecTest, EveryColourTypeDecodesToStraightRgba) {
  for (const testing::ColourTypeCase& c : testing::colourTypeCases()) {
    SCOPED_TRACE(c.name);
    const std::string path = dir_.path("case.png");
    testing::writeRawPng(path, 2, 2, c.format, c.rows);
    const Decoded d = readWith(codec(), path);
    ASSERT_TRUE(d.ok) << d.error;
    EXPECT_EQ(d.width, 2);
    EXPECT_EQ(d.height, 2);
    EXPECT_THAT(d.rgba, ElementsAreArray(c.rgba));
  }
}

// What this codec writes reads back the same through both codecs and an independent reader:
// one row and many, a width of odd bytes, flat and noisy pixels (which compress differently),
// tall pictures (which the native writer compresses in bands).
TEST_P(PngCodecTest, WhatItWritesBothCodecsReadBack) {
  struct Case {
    int width, height;
    bool noisy;
  };
  const Case cases[] = {{1, 1, true},       {3, 2, true},     {5, 63, true},     {300, 129, true},
                        {257, 1100, false}, {33, 4097, true}, {768, 1024, false}};
  uint32_t seed = 99;
  for (const Case& c : cases) {
    Image original(c.width, c.height);
    for (int y = 0; y < c.height; ++y)
      for (int x = 0; x < c.width; ++x)
        for (int k = 0; k < 4; ++k) {
          seed = seed * 1664525u + 1013904223u;
          // The flat pattern is made of tiles 40 pixels wide and 50 high, and the cast wraps large
          // values: at (256, 1099) the last channel is (6 + 21) * 30 + 3 = 813, stored as 45.
          original.pixel(x, y)[k] = c.noisy ? static_cast<uint8_t>(seed >> 24)
                                            : static_cast<uint8_t>((x / 40 + y / 50) * 30 + k);
        }
    for (const bool with_alpha : {false, true}) {
      SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) +
                   (with_alpha ? " RGBA" : " RGB"));
      const std::string path = dir_.path("written.png");
      std::string error;
      ASSERT_TRUE(writePngFile(codec(), original, path, with_alpha, &error)) << error;
      // The opaque version is made on a copy, because the pass with alpha comes second and still
      // needs the original's own alpha.
      Image expected = original;
      if (!with_alpha) expected.makeOpaque();
      // This check comes before the codecs read the file, so a fault in the writing shows apart
      // from one in the reading.
      EXPECT_TRUE(readIndependently(path) == pixelsOf(expected));
      for (const PngCodec* reader : kCodecs) {
        SCOPED_TRACE(std::string("read by ") + reader->name);
        const Decoded d = readWith(*reader, path);
        ASSERT_TRUE(d.ok) << d.error;
        EXPECT_EQ(d.width, c.width);
        EXPECT_EQ(d.height, c.height);
        EXPECT_TRUE(d.rgba == pixelsOf(expected));
      }
    }
  }
  // The 14 writes all went to the same name, so one entry means that each replaced the last and
  // left nothing beside it.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_.path()), fs::directory_iterator()), 1)
      << "the writes left a temporary file behind";
}

TEST_P(PngCodecTest, DamagedFilesAreRefusedWithTheirCause) {
  Image noise(64, 64);
  // Only bits 13 to 20 of the product survive, so the width of size_t does not matter. The first
  // bytes are 0, 187 and 119.
  for (size_t i = 0; i < 64 * 64 * 4; ++i)
    noise.data()[i] = static_cast<uint8_t>((i * 2654435761u) >> 13);
  // The picture is encoded in memory by the codec under test, so the damaged copies derive from
  // its own output.
  std::string encoded, error;
  ASSERT_TRUE(codec().encode(noise, true, &encoded, &error)) << error;
  for (const testing::DamagedFile& damaged : testing::damagedPngFiles(encoded)) {
    SCOPED_TRACE(damaged.name);
    const std::string path = dir_.path("damaged.png");
    testing::writeBytes(path, damaged.bytes);
    const Decoded d = readWith(codec(), path);
    EXPECT_FALSE(d.ok);
    // A refusal must not hand back rows decoded before the damage was met.
    EXPECT_TRUE(d.rgba.empty());
    EXPECT_FALSE(d.error.empty());
  }
}

// A 16 x 16 picture whose pixel data inflates to 64 MB: decoding it must not take memory in
// proportion. Measured in a child, whose peak resident size is reset before the decode.
TEST_P(PngCodecTest, PixelDataThatInflatesBeyondItsPictureTakesNoMoreMemory) {
  constexpr size_t kInflated = 64 << 20;
  std::string raw = std::string(kInflated, '\0');
  const std::string path = dir_.path("bomb.png");
  // A 16 x 16 RGBA picture needs 16 rows of 1 + 64 bytes, 1040 in all, so nearly the whole
  // inflated stream is surplus.
  testing::writeBytes(path, testing::pngOf(testing::ihdrBody(16, 16), raw));
  raw = std::string();
  auto peakKb = [] {
    std::ifstream status("/proc/self/status");
    std::string line;
    // The number starts after the six characters of the label; atol skips the blanks before it and
    // stops at the unit, kB. Without such a line the result is 0.
    while (std::getline(status, line))
      if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
    return 0L;
  };
  // Opening the file is only a probe. It is done in the parent, because a skip declared in the
  // child would not be reported.
  if (!std::ofstream("/proc/self/clear_refs"))
    GTEST_SKIP() << "the peak resident size cannot be reset";

  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The temporary stream closes at the end of this statement, so the reset has reached the
    // kernel before the peak is read.
    std::ofstream("/proc/self/clear_refs") << "5";  // the peak starts again from now
    const long before = peakKb();
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;
    std::string error;
    // The result is ignored on purpose: only memory is judged here, whether the file is accepted
    // or refused. Growth must stay under 16 * 1024 kB, a quarter of what the data inflates to.
    readPngFile(codec(), path, &w, &h, &rgba, &error);
    ::_exit(peakKb() - before < 16 * 1024 ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the decode's peak grew by 16 MB or more";
}

// The two decoders agree on every format a PNG can have, on pixels of every value: each
// colour type at each bit depth, with and without a transparent colour, plain and interlaced.
TEST(PngCodecsAgree, OnEveryFormatAndEveryValue) {
  // The channels are the samples stored per pixel, so a palette picture has one, its index. With
  // the loops below, the table gives 52 combinations.
  struct Format {
    int colour;
    std::vector<int> depths;
    int channels;
  };
  const Format formats[] = {{PNG_COLOR_TYPE_GRAY, {1, 2, 4, 8, 16}, 1},
                            {PNG_COLOR_TYPE_RGB, {8, 16}, 3},
                            {PNG_COLOR_TYPE_PALETTE, {1, 2, 4, 8}, 1},
                            {PNG_COLOR_TYPE_GRAY_ALPHA, {8, 16}, 2},
                            {PNG_COLOR_TYPE_RGBA, {8, 16}, 4}};
  constexpr int kW = 7, kH = 5;  // odd sizes: partly filled bytes and interlace passes
  TempDir dir;
  uint32_t seed = 7;
  auto next = [&] { return (seed = seed * 1664525u + 1013904223u) >> 24; };
  for (const Format& f : formats) {
    for (const int depth : f.depths) {
      for (const bool transparent : {false, true}) {
        // PNG forbids a tRNS chunk in the colour types that already carry an alpha channel.
        if (transparent && (f.colour & PNG_COLOR_MASK_ALPHA)) continue;
        for (const bool interlaced : {false, true}) {
          const std::string what = "colour type " + std::to_string(f.colour) + ", " +
                                   std::to_string(depth) + " bits" + (transparent ? ", tRNS" : "") +
                                   (interlaced ? ", Adam7" : "");
          SCOPED_TRACE(what);
          testing::PngFormat format(f.colour, depth);
          if (interlaced) format.withInterlace();
          // Rows are rounded up to whole bytes: 7 pixels take 1 byte at 1 bit, 2 bytes at 2 bits,
          // and 42 bytes as 16-bit RGB.
          const size_t row_bytes = (static_cast<size_t>(kW) * f.channels * depth + 7) / 8;
          std::vector<std::vector<uint8_t>> rows(kH, std::vector<uint8_t>(row_bytes));
          for (auto& row : rows)
            for (uint8_t& b : row) b = static_cast<uint8_t>(next());
          if (f.colour == PNG_COLOR_TYPE_PALETTE) {
            // The palette has an entry for each value the depth can hold, so random row bytes
            // can't name a missing colour: 2 bits give indices 0 to 3 and 4 entries.
            std::vector<png_color> palette(size_t{1} << depth);
            std::vector<uint8_t> alpha;
            for (png_color& c : palette) {
              // A braced list is evaluated from left to right, so the generator's values land in
              // the same channels with any compiler.
              c = {static_cast<uint8_t>(next()), static_cast<uint8_t>(next()),
                   static_cast<uint8_t>(next())};
              if (transparent) alpha.push_back(static_cast<uint8_t>(next()));
            }
            format.withPalette(palette, alpha);
          } else if (transparent) {
            // The first pixel's colour becomes transparent, so that the key is met.
            format.has_trns_colour = true;
            // At 16 bits, sample i is two bytes, high byte first: 0x12, 0x34 gives 0x1234. Below
            // that, the first sample sits in the high bits, so at 2 bits 0b10110100 gives 2. The
            // smaller depths ignore i, so they may only ask for sample 0.
            const auto sample = [&](int i) -> uint16_t {
              if (depth == 16)
                return static_cast<uint16_t>(rows[0][2 * i] << 8 | rows[0][2 * i + 1]);
              return static_cast<uint16_t>(rows[0][0] >> (8 - depth) & ((1 << depth) - 1));
            };
            if (f.colour == PNG_COLOR_TYPE_GRAY) {
              format.trns_colour.gray = sample(0);
            } else if (depth == 16) {
              format.trns_colour.red = sample(0);
              format.trns_colour.green = sample(1);
              format.trns_colour.blue = sample(2);
            } else {
              format.trns_colour.red = rows[0][0];
              format.trns_colour.green = rows[0][1];
              format.trns_colour.blue = rows[0][2];
            }
          }
          const std::string path = dir.path("format.png");
          testing::writeRawPng(path, kW, kH, format, rows);
          const Decoded native = readWith(libpngCodec(), path);
          const Decoded stb = readWith(stbPngCodec(), path);
          // Both reads must have succeeded before the pixels are compared, and rgba[3] below needs
          // a filled buffer.
          ASSERT_TRUE(native.ok) << native.error;
          ASSERT_TRUE(stb.ok) << stb.error;
          EXPECT_TRUE(stb.rgba == native.rgba);
          // Index 3 is the alpha of the first pixel, whose colour was taken as the key. Palette
          // pictures are left out because their entries have random alphas.
          if (transparent && f.colour != PNG_COLOR_TYPE_PALETTE) {
            EXPECT_EQ(native.rgba[3], 0) << "the key colour is transparent";
          }
        }
      }
    }
  }
}

TEST(PngCodecsAgree, OnEveryPictureOfTheGame) {
  int pictures = 0;
  for (const auto& entry : fs::recursive_directory_iterator(ORVANE_ASSET_DIR)) {
    if (entry.path().extension() != ".png") continue;
    SCOPED_TRACE(entry.path().string());
    ++pictures;
    const Decoded native = readWith(libpngCodec(), entry.path().string());
    const Decoded stb = readWith(stbPngCodec(), entry.path().string());
    ASSERT_TRUE(native.ok) << native.error;
    ASSERT_TRUE(stb.ok) << stb.error;
    // Equal bytes do not prove equal shapes: 2 x 8 and 8 x 2 pictures both have 64 bytes.
    EXPECT_EQ(stb.width, native.width);
    EXPECT_EQ(stb.height, native.height);
    EXPECT_TRUE(stb.rgba == native.rgba);
  }
  // Without a minimum count, a folder with no pictures would pass, since the loop would have
  // compared nothing.
  EXPECT_GT(pictures, 100) << "the asset step has not made the game's pictures";
}

}  // namespace
}  // namespace engine
