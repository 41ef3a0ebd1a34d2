/*
 * Encodes the whole sample buffer in memory, writes the stream in one go, then returns to the
 * start of the file to put the finished info frame over its placeholder. LAME takes its settings
 * before lame_init_params, and the info frame is complete only after the flush.
 */
#include "tools/assetgen/mp3_writer.h"

#include <lame/lame.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace assetgen {

bool writeMp3(const std::string& path, const Samples& samples, int rate) {
  std::unique_ptr<lame_global_flags, int (*)(lame_global_flags*)> lame(lame_init(), lame_close);
  // A unique_ptr skips its deleter on null, so if only one of the two opens, just that one is
  // closed.
  std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), std::fclose);
  if (!lame || !file) {
    std::fprintf(stderr, "assetgen: cannot write %s\n", path.c_str());
    return false;
  }
  lame_set_in_samplerate(lame.get(), rate);
  lame_set_out_samplerate(lame.get(), kSampleRate);
  lame_set_num_channels(lame.get(), 1);
  lame_set_mode(lame.get(), MONO);
  lame_set_brate(lame.get(), 96);
  lame_set_quality(lame.get(), 2);
  lame_set_bWriteVbrTag(lame.get(), 1);
  // No ID3 tag: the info frame must be the first thing in the file.
  lame_set_write_id3tag_automatic(lame.get(), 0);
  if (lame_init_params(lame.get()) < 0) {
    std::fprintf(stderr, "assetgen: LAME rejects the settings for %s\n", path.c_str());
    return false;
  }
  // 1.25 bytes a sample plus 7200 is LAME's worst case for one encode call; the rest leaves room
  // for the flush, which appends behind the encoded bytes. 44100 samples give 55125 + 7200 + 16384
  // = 78709.
  std::vector<unsigned char> mp3(samples.size() * 5 / 4 + 7200 + 16384);
  int encoded = lame_encode_buffer_ieee_float(lame.get(), samples.data(), samples.data(),
                                              static_cast<int>(samples.size()), mp3.data(),
                                              static_cast<int>(mp3.size()));
  if (encoded < 0) {
    std::fprintf(stderr, "assetgen: LAME fails on %s (%d)\n", path.c_str(), encoded);
    return false;
  }
  int flushed =
      lame_encode_flush(lame.get(), mp3.data() + encoded, static_cast<int>(mp3.size()) - encoded);
  if (flushed < 0) return false;
  std::fwrite(mp3.data(), 1, size_t(encoded + flushed), file.get());
  // The info frame is only known at the end; it replaces the placeholder at the start.
  unsigned char tag[2880];
  // 0 means there is no frame, and a size above the buffer's means nothing was copied; either way
  // the placeholder stays.
  size_t tagSize = lame_get_lametag_frame(lame.get(), tag, sizeof tag);
  if (tagSize > 0 && tagSize <= sizeof tag) {
    std::fseek(file.get(), 0, SEEK_SET);
    std::fwrite(tag, 1, tagSize, file.get());
  }
  if (std::ferror(file.get())) {
    std::fprintf(stderr, "assetgen: write error on %s\n", path.c_str());
    return false;
  }
  return true;
}

}  // namespace assetgen
