/*
 * Builds a whole PNG file in a string. encodePng splits the rows into bands, compressBand deflates
 * each one on a helper thread or the calling thread, and the pieces are joined in row order inside
 * one zlib stream in a single IDAT chunk. Threads share the image read-only and each writes to its
 * own Band, so no lock is needed, but all must be joined before the results are read.
 */
#include "engine/assets/native/png_encoder.h"

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <new>
#include <system_error>
#include <thread>
#include <vector>

#include "engine/assets/image.h"

namespace engine {
namespace {

// A band under this many rows is not worth a thread of its own.
constexpr int kMinBandRows = 64;
constexpr unsigned kMaxBands = 8;

// encodePng sets the row range and last beforehand; compressBand fills in the rest. The sum starts
// at 1, the Adler-32 of no data, and ok stays false unless compression runs to its end.
struct Band {
  int first_row = 0, rows = 0;
  bool last = false;
  std::string deflated;
  uLong adler = 1;
  uLong raw_length = 0;
  bool ok = false;
};

// The band's scanlines (filter byte 0, then the pixels) as raw deflate data; the last band
// closes the stream, the others end on a full flush so that the next band may follow.
void compressBand(const Image& image, bool with_alpha, Band* band) {
  const int w = image.width();
  const size_t channels = with_alpha ? 4 : 3;
  std::vector<Bytef> line(1 + static_cast<size_t>(w) * channels);
  z_stream z{};
  // Negative window bits give raw deflate with a 32 KB window and no zlib header or trailer;
  // encodePng writes those once for all bands.
  if (deflateInit2(&z, 1, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) return;
  bool ok = true;
  try {
    // Room for the worst case is made at once, because the loop never hands deflate more output
    // space.
    band->deflated.resize(deflateBound(&z, line.size() * static_cast<uLong>(band->rows)) + 64);
    z.next_out = reinterpret_cast<Bytef*>(band->deflated.data());
    z.avail_out = static_cast<uInt>(band->deflated.size());
    for (int r = 0; r < band->rows && ok; ++r) {
      const uint8_t* src = image.pixel(0, band->first_row + r);
      line[0] = 0;
      if (with_alpha) {
        std::memcpy(line.data() + 1, src, static_cast<size_t>(w) * 4);
      } else {
        for (int x = 0; x < w; ++x) std::memcpy(line.data() + 1 + x * 3, src + x * 4, 3);
      }
      band->adler = adler32(band->adler, line.data(), static_cast<uInt>(line.size()));
      band->raw_length += line.size();
      z.next_in = line.data();
      z.avail_in = static_cast<uInt>(line.size());
      const bool end = r + 1 == band->rows;
      const int flush = !end ? Z_NO_FLUSH : band->last ? Z_FINISH : Z_FULL_FLUSH;
      const int status = deflate(&z, flush);
      // The line buffer is reused for the next row, so deflate must have taken all of it.
      // Z_BUF_ERROR only means that no progress was possible and is not fatal.
      ok = z.avail_in == 0 && (status == Z_OK || status == Z_STREAM_END || status == Z_BUF_ERROR);
      if (end && band->last) ok = ok && status == Z_STREAM_END;
    }
    band->deflated.resize(z.total_out);
  } catch (const std::bad_alloc&) {
    ok = false;
  }
  deflateEnd(&z);
  band->ok = ok;
}

void appendBigEndian(std::string* out, uint32_t v) {
  const char bytes[4] = {static_cast<char>(v >> 24), static_cast<char>(v >> 16),
                         static_cast<char>(v >> 8), static_cast<char>(v)};
  out->append(bytes, 4);
}

// The length counts the body alone, while the CRC covers type and body, hence the position taken
// after the length. It is an offset because appending may move the string's memory.
void appendChunk(std::string* out, const char type[4], const std::string& body) {
  appendBigEndian(out, static_cast<uint32_t>(body.size()));
  const size_t at = out->size();
  out->append(type, 4);
  out->append(body);
  const auto* crc_from = reinterpret_cast<const Bytef*>(out->data() + at);
  appendBigEndian(out,
                  static_cast<uint32_t>(crc32(0, crc_from, static_cast<uInt>(4 + body.size()))));
}

}  // namespace

bool encodePng(const Image& image, bool with_alpha, std::string* out, std::string* error) {
  if (image.empty()) {
    *error = "the image is empty";
    return false;
  }
  const int h = image.height();
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  const unsigned by_rows = static_cast<unsigned>(std::max(1, h / kMinBandRows));
  // 200 rows allow 200 / 64 = 3 bands if there are as many cores; under 128 rows there is one band
  // and no helper thread.
  const unsigned count = std::min({cores, kMaxBands, by_rows});
  std::vector<Band> bands(count);
  for (unsigned i = 0; i < count; ++i) {
    // Each band starts where the one before ends, so rounding loses no row: 200 rows in 3 bands
    // start at 0, 66 and 133 and hold 66, 67 and 67.
    bands[i].first_row = static_cast<int>(static_cast<long>(h) * i / count);
    bands[i].rows = static_cast<int>(static_cast<long>(h) * (i + 1) / count) - bands[i].first_row;
    bands[i].last = i + 1 == count;
  }
  std::vector<std::thread> helpers;
  try {
    for (unsigned i = 1; i < count; ++i)
      helpers.emplace_back(compressBand, std::cref(image), with_alpha, &bands[i]);
  } catch (const std::system_error&) {
    // No thread to be had: the bands not started are compressed here.
  }
  // Helper k has band k + 1, so the first band without a thread is helpers.size() + 1. Band 0 is
  // always left to the calling thread.
  for (size_t i = helpers.size() + 1; i < count; ++i) compressBand(image, with_alpha, &bands[i]);
  compressBand(image, with_alpha, &bands[0]);
  for (std::thread& t : helpers) t.join();

  try {
    std::string idat;
    idat.push_back(static_cast<char>(0x78));  // deflate, 32 KB window
    // The two header bytes read as one number must divide by 31: 0x7801 is 30721, or 31 x 991.
    idat.push_back(static_cast<char>(0x01));  // fastest level; header check bits
    uLong adler = 1;
    for (const Band& b : bands) {
      if (!b.ok) {
        *error = "out of memory";
        return false;
      }
      idat += b.deflated;
      // Combining needs the uncompressed length of the band being added, and gives the sum of all
      // rows so far without reading them again.
      adler = adler32_combine(adler, b.adler, static_cast<z_off_t>(b.raw_length));
    }
    appendBigEndian(&idat, static_cast<uint32_t>(adler));

    std::string header;
    appendBigEndian(&header, static_cast<uint32_t>(image.width()));
    appendBigEndian(&header, static_cast<uint32_t>(h));
    // Bit depth 8, colour type 6 (RGBA) or 2 (RGB), then zeros for the compression method, the
    // filter method and no interlacing.
    const char rest[5] = {8, static_cast<char>(with_alpha ? 6 : 2), 0, 0, 0};
    header.append(rest, 5);

    out->assign("\x89PNG\r\n\x1a\n", 8);
    appendChunk(out, "IHDR", header);
    appendChunk(out, "IDAT", idat);
    appendChunk(out, "IEND", "");
  } catch (const std::bad_alloc&) {
    *error = "out of memory";
    return false;
  }
  return true;
}

}  // namespace engine
