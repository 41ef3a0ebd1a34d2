#pragma once

#include <string>
#include <vector>

// A generated sound decoded with libmpg123 (the decoder SDL2_mixer uses), as mono floats.
struct Mp3File {
  bool valid = false;
  long rate = 0;
  std::vector<float> samples;  // first channel

  double seconds() const { return rate ? double(samples.size()) / rate : 0; }
  // Largest magnitude among samples [from, to).
  float peak(size_t from, size_t to) const;
};

Mp3File decodeMp3(const std::string& path);
