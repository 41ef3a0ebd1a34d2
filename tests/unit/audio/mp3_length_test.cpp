// How long an MP3 plays, read from its headers: the same as libmpg123 decodes (gapless, as the
// mixer plays it) for every sound the asset step writes; frames counted where there is no info
// frame; a tag, a false sync and a cut-off end skipped; and any bytes at all answered without
// reading out of bounds.
#include "engine/audio/mp3_length.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/unit/assetgen/mp3_file.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

std::vector<uint8_t> readBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(Mp3Length, EveryGeneratedSoundLastsWhatTheDecoderPlays) {
  int files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(ORVANE_ASSET_DIR)) {
    if (entry.path().extension() != ".mp3") continue;
    SCOPED_TRACE(entry.path().string());
    const Mp3File decoded = decodeMp3(entry.path().string());
    ASSERT_TRUE(decoded.valid);
    // Within a sample of the decoder's count.
    EXPECT_NEAR(mp3FileSeconds(entry.path().string()), decoded.seconds(), 1.0 / 44100);
    ++files;
  }
  EXPECT_GE(files, 30) << "the voice files and the game's sounds";
}

// A frame of MPEG audio: its four header bytes, then zeros up to its length.
std::vector<uint8_t> frames(uint32_t header, size_t frame_bytes, int count) {
  std::vector<uint8_t> out;
  for (int i = 0; i < count; ++i) {
    const size_t at = out.size();
    out.resize(at + frame_bytes, 0);
    for (int b = 0; b < 4; ++b) out[at + b] = static_cast<uint8_t>(header >> (24 - 8 * b));
  }
  return out;
}

std::vector<uint8_t> firstBytes(std::vector<uint8_t> bytes, size_t n) {
  bytes.resize(n);
  return bytes;
}

std::vector<uint8_t> operator+(std::vector<uint8_t> a, const std::vector<uint8_t>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// MPEG 1 layer III, 128 kbit/s, 44.1 kHz: 417 bytes and 1152 samples a frame. MPEG 2 layer
// III, 64 kbit/s, 22.05 kHz: 208 bytes and 576 samples. MPEG 1 layer II at 48 kHz, 192 kbit/s:
// 576 bytes, 1152 samples. Layer I, 44.1 kHz, 32 kbit/s: 32 bytes (4-byte slots), 384 samples.
constexpr uint32_t kMpeg1 = 0xFFFB9000, kMpeg2 = 0xFFF38000, kLayer2 = 0xFFFDA400,
                   kLayer1 = 0xFFFF1000;

TEST(Mp3Length, WithoutAnInfoFrameEveryFrameIsCounted) {
  const std::vector<uint8_t> id3 = {'I', 'D', '3', 3, 0, 0, 0, 0, 0, 20};  // 20 bytes follow
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    double seconds;
  };
  const Case cases[] = {
      {"MPEG 1 layer III", frames(kMpeg1, 417, 10), 10 * 1152 / 44100.0},
      {"MPEG 2 layer III", frames(kMpeg2, 208, 10), 10 * 576 / 22050.0},
      {"layer II", frames(kLayer2, 576, 5), 5 * 1152 / 48000.0},
      {"layer I", frames(kLayer1, 32, 7), 7 * 384 / 44100.0},
      {"after an ID3v2 tag", id3 + std::vector<uint8_t>(20, 0xFF) + frames(kMpeg1, 417, 4),
       4 * 1152 / 44100.0},
      {"after junk with a false sync",
       std::vector<uint8_t>{0, 0xFF, 0xFB, 0x90, 7, 7} + frames(kMpeg1, 417, 3),
       3 * 1152 / 44100.0},
      {"a cut-off last frame left out",
       frames(kMpeg1, 417, 6) + std::vector<uint8_t>{0xFF, 0xFB, 0x90, 0x00, 1, 2},
       6 * 1152 / 44100.0},
      {"an ID3v1 tag at the end", frames(kMpeg1, 417, 2) + std::vector<uint8_t>(128, 'T'),
       2 * 1152 / 44100.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_NEAR(mp3Seconds(c.bytes), c.seconds, 1e-9);
  }
}

TEST(Mp3Length, BytesThatHoldNoAudioAreAnsweredNegative) {
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  };
  const Case cases[] = {
      {"nothing", {}},
      {"text", std::vector<uint8_t>(1000, 'a')},
      {"all ones", std::vector<uint8_t>(1000, 0xFF)},
      {"a lone header", {0xFF, 0xFB, 0x90, 0x00}},
      {"a frame cut short", firstBytes(frames(kMpeg1, 417, 1), 100)},
      {"a reserved sample rate", frames(0xFFFB9C00, 417, 3)},
      {"free format", frames(0xFFFB0000, 417, 3)},
      {"an ID3v2 tag longer than the file", {'I', 'D', '3', 3, 0, 0, 0x7F, 0x7F, 0x7F, 0x7F}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_LT(mp3Seconds(c.bytes), 0);
  }
}

// A real file cut at every length never reads out of bounds (the sanitizers watch) nor answers
// more than the whole file; a damaged byte in its first frames answers no more than a short
// file can hold.
TEST(Mp3Length, AnyCutOrDamageOfARealFileIsSafe) {
  const std::vector<uint8_t> whole =
      readBytes(fs::path(ORVANE_ASSET_DIR) / "voice" / "tap_to_pour.mp3");
  ASSERT_GT(whole.size(), 1000u);
  const double full = mp3Seconds(whole);
  ASSERT_GT(full, 0);
  for (size_t n = 0; n < 600; ++n) {
    EXPECT_LE(mp3Seconds(firstBytes(whole, n)), full) << n << " bytes";
  }
  for (size_t at = 4; at < 200; ++at) {
    std::vector<uint8_t> damaged = whole;
    damaged[at] = 0xFF;
    EXPECT_LT(mp3Seconds(damaged), 60) << "byte " << at;
  }
}

TEST(Mp3Length, AFileThatCannotBeReadIsAnsweredNegative) {
  EXPECT_LT(mp3FileSeconds("/no/such/file.mp3"), 0);
  EXPECT_LT(mp3FileSeconds(ORVANE_ASSET_DIR), 0) << "a folder";
}

}  // namespace
}  // namespace engine
