/*
 * Decodes an MP3 file into the float samples of its first channel and finds peaks in them. A
 * failure at any step leaves valid false.
 */
#include "tests/unit/assetgen/mp3_file.h"

#include <mpg123.h>

#include <algorithm>
#include <cmath>

Mp3File decodeMp3(const std::string& path) {
  Mp3File file;
  mpg123_init();
  int error = 0;
  mpg123_handle* mh = mpg123_new(nullptr, &error);
  if (!mh) return file;
  // Gapless decoding trims the encoder's padding, which would otherwise add silence at the ends of
  // a loop.
  mpg123_param(mh, MPG123_FLAGS, MPG123_GAPLESS | MPG123_QUIET, 0);
  mpg123_format_none(mh);
  mpg123_format(mh, 44100, MPG123_MONO | MPG123_STEREO, MPG123_ENC_FLOAT_32);
  int channels = 0, encoding = 0;
  if (mpg123_open(mh, path.c_str()) == MPG123_OK &&
      mpg123_getformat(mh, &file.rate, &channels, &encoding) == MPG123_OK && channels > 0) {
    std::vector<float> block(8192);
    size_t got = 0;
    int status;
    do {
      status = mpg123_read(mh, block.data(), block.size() * sizeof(float), &got);
      size_t n = got / sizeof(float);
      // Samples are interleaved, so stepping by the channel count keeps the first channel.
      for (size_t i = 0; i < n; i += size_t(channels)) file.samples.push_back(block[i]);
    } while (status == MPG123_OK);
    // A read error also ends the loop, so samples may be partly filled while valid stays false.
    file.valid = status == MPG123_DONE && !file.samples.empty();
  }
  mpg123_close(mh);
  mpg123_delete(mh);
  return file;
}

float Mp3File::peak(size_t from, size_t to) const {
  float p = 0;
  for (size_t i = from; i < std::min(to, samples.size()); ++i)
    p = std::max(p, std::fabs(samples[i]));
  return p;
}
