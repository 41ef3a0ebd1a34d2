#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// How long an MP3 file plays, read from its frame headers without decoding it, so that a back
// end that plays nothing (headless runs, tests) still knows when a spoken line would end, and
// on any platform (it needs no decoder library). Every frame is counted; an encoder's info
// frame (Xing or Info) is no sound, and LAME's tag in it gives the delay and padding that a
// gapless decoder leaves out, so the count is the decoder's to the sample.
//
// Seconds, or a negative number when the bytes hold no MPEG audio (a damaged or missing
// file, another format). Any bytes are safe to pass: nothing is read out of bounds.
double mp3Seconds(const std::vector<uint8_t>& bytes);

// The same for a file; negative when it cannot be read or is larger than kMaxMp3Bytes (a
// file of that size is no line of speech, and is not read into memory).
double mp3FileSeconds(const std::string& path);
inline constexpr size_t kMaxMp3Bytes = 64u << 20;

}  // namespace engine
