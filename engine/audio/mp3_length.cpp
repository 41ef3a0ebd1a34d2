#include "engine/audio/mp3_length.h"

#include <fstream>
#include <optional>

namespace engine {
namespace {

struct FrameHeader {
  int version;  // 1, 2 or 25 (MPEG 2.5)
  int layer;    // 1, 2 or 3
  bool mono;
  long sample_rate;
  long samples;  // per frame
  size_t bytes;  // the whole frame, header included
};

// The frame header at `at`, when the four bytes there are one.
std::optional<FrameHeader> headerAt(const std::vector<uint8_t>& b, size_t at) {
  if (at + 4 > b.size()) return std::nullopt;
  const uint32_t h = uint32_t(b[at]) << 24 | uint32_t(b[at + 1]) << 16 | uint32_t(b[at + 2]) << 8 |
                     uint32_t(b[at + 3]);
  if ((h & 0xFFE00000u) != 0xFFE00000u) return std::nullopt;
  const unsigned version_bits = (h >> 19) & 3, layer_bits = (h >> 17) & 3;
  const unsigned bitrate_index = (h >> 12) & 15, rate_index = (h >> 10) & 3;
  // Reserved values, and the free format, whose frames have no length in their header.
  if (version_bits == 1 || layer_bits == 0 || bitrate_index == 0 || bitrate_index == 15 ||
      rate_index == 3)
    return std::nullopt;
  FrameHeader f{};
  f.version = version_bits == 3 ? 1 : (version_bits == 2 ? 2 : 25);
  f.layer = 4 - static_cast<int>(layer_bits);
  f.mono = ((h >> 6) & 3) == 3;
  static constexpr long kRates[3] = {44100, 48000, 32000};
  f.sample_rate = kRates[rate_index] / (f.version == 1 ? 1 : (f.version == 2 ? 2 : 4));
  // kbit/s by [MPEG 1 layer 1, 2, 3, MPEG 2 and 2.5 layer 1, layers 2 and 3][index].
  static constexpr int kBitrates[5][15] = {
      {0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},
      {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},
      {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320},
      {0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},
      {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},
  };
  const int row = f.version == 1 ? f.layer - 1 : (f.layer == 1 ? 3 : 4);
  const long bitrate = kBitrates[row][bitrate_index] * 1000L;
  const long padding = (h >> 9) & 1;
  if (f.layer == 1) {
    f.samples = 384;
    f.bytes = static_cast<size_t>((12 * bitrate / f.sample_rate + padding) * 4);
  } else {
    f.samples = (f.layer == 3 && f.version != 1) ? 576 : 1152;
    f.bytes = static_cast<size_t>(f.samples / 8 * bitrate / f.sample_rate + padding);
  }
  return f;
}

uint32_t bigEndian(const std::vector<uint8_t>& b, size_t at) {
  return uint32_t(b[at]) << 24 | uint32_t(b[at + 1]) << 16 | uint32_t(b[at + 2]) << 8 |
         uint32_t(b[at + 3]);
}

// Where the audio starts: after an ID3v2 tag, when there is one.
size_t afterTag(const std::vector<uint8_t>& b) {
  if (b.size() < 10 || b[0] != 'I' || b[1] != 'D' || b[2] != '3') return 0;
  // The size is "synchsafe": seven bits a byte.
  size_t size = 0;
  for (int i = 6; i < 10; ++i) {
    if (b[i] & 0x80) return 0;
    size = size << 7 | b[i];
  }
  const size_t footer = (b[5] & 0x10) ? 10 : 0;
  return 10 + size + footer;
}

// The first frame at or after `from` that the next one follows (or the data ends after it),
// so that a stray pair of 0xFF bytes is not taken for a frame.
std::optional<size_t> firstFrame(const std::vector<uint8_t>& b, size_t from) {
  for (size_t at = from; at + 4 <= b.size(); ++at) {
    const auto f = headerAt(b, at);
    if (!f) continue;
    const size_t next = at + f->bytes;
    if (next == b.size() || headerAt(b, next)) return at;
  }
  return std::nullopt;
}

// LAME's gapless trim, from an info frame (Xing or Info) at `at`: the encoder's delay and
// padding, in samples; nullopt when the frame at `at` is an audio frame, not an info frame.
std::optional<long> infoFrameTrim(const std::vector<uint8_t>& b, size_t at, const FrameHeader& f) {
  const size_t side_info = f.version == 1 ? (f.mono ? 17 : 32) : (f.mono ? 9 : 17);
  const size_t tag = at + 4 + side_info;
  if (tag + 8 > b.size() || f.bytes < 4 + side_info + 8) return std::nullopt;
  const bool xing = b[tag] == 'X' && b[tag + 1] == 'i' && b[tag + 2] == 'n' && b[tag + 3] == 'g';
  const bool info = b[tag] == 'I' && b[tag + 1] == 'n' && b[tag + 2] == 'f' && b[tag + 3] == 'o';
  if (!xing && !info) return std::nullopt;
  const uint32_t flags = bigEndian(b, tag + 4);
  size_t field = tag + 8;
  if (flags & 1) field += 4;    // frames
  if (flags & 2) field += 4;    // bytes
  if (flags & 4) field += 100;  // table of contents
  if (flags & 8) field += 4;    // quality
  // LAME's tag: nine bytes of encoder name, twelve of settings, then the delay and the
  // padding as two 12-bit numbers.
  if (field + 24 > b.size() || b[field] != 'L' || b[field + 1] != 'A' || b[field + 2] != 'M' ||
      b[field + 3] != 'E')
    return 0;
  const size_t d = field + 21;
  return (long(b[d]) << 4 | b[d + 1] >> 4) + (long(b[d + 1] & 15) << 8 | b[d + 2]);
}

}  // namespace

// The frames are counted rather than taken from the info frame's count: a damaged count
// cannot make a short file play for hours.
double mp3Seconds(const std::vector<uint8_t>& bytes) {
  const auto first = firstFrame(bytes, afterTag(bytes));
  if (!first) return -1;
  const FrameHeader head = *headerAt(bytes, *first);
  const std::optional<long> trim = infoFrameTrim(bytes, *first, head);
  // Every frame until the data stops being frames (a trailing ID3v1 tag, a cut-off last
  // frame); an info frame holds no sound.
  long long samples = 0;
  size_t at = *first + (trim ? head.bytes : 0);
  while (const auto f = headerAt(bytes, at)) {
    if (at + f->bytes > bytes.size()) break;
    samples += f->samples;
    at += f->bytes;
  }
  if (trim && *trim < samples) samples -= *trim;
  return static_cast<double>(samples) / static_cast<double>(head.sample_rate);
}

double mp3FileSeconds(const std::string& path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return -1;
  const std::streamoff size = in.tellg();
  if (size <= 0 || static_cast<size_t>(size) > kMaxMp3Bytes) return -1;
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  in.seekg(0);
  if (!in.read(reinterpret_cast<char*>(bytes.data()), size)) return -1;
  return mp3Seconds(bytes);
}

}  // namespace engine
