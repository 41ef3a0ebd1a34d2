// The spoken instructions: every line of the voice table has its file, decoded the way the
// game's mixer decodes it, short, trimmed of silence and at one level with the others.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/voice_lines.h"
#include "tests/unit/assetgen/mp3_file.h"
#include "tests/unit/assetgen/png_file.h"

namespace {

struct Decoded {
  std::string file;
  int words = 0;
  Mp3File mp3;
};

std::vector<Decoded> decodeAll() {
  std::vector<Decoded> all;
  for (const content::VoiceLine& line : content::kVoiceLines) {
    Decoded d{std::string(line.file), 0, decodeMp3(assetPath(std::string(line.file)))};
    for (size_t i = 0; i < line.spoken.size(); ++i)
      d.words += line.spoken[i] != ' ' && (i == 0 || line.spoken[i - 1] == ' ');
    all.push_back(std::move(d));
  }
  return all;
}

double decibels(double amplitude) { return 20 * std::log10(amplitude); }

double rms(const std::vector<float>& s) {
  double squares = 0;
  for (float v : s) squares += double(v) * v;
  return std::sqrt(squares / double(s.size()));
}

// A child waits for the line to end before acting: none may last longer than 4 s. Nor may one
// be much shorter than its words: faster than 300 words a minute they run together (or the
// file was cut).
TEST(VoiceFiles, EveryLineDecodesAndLastsAtMostFourSeconds) {
  for (const Decoded& d : decodeAll()) {
    ASSERT_TRUE(d.mp3.valid) << d.file << " is missing or does not decode";
    EXPECT_EQ(d.mp3.rate, 44100) << d.file;
    EXPECT_LE(d.mp3.seconds(), 4.0) << d.file;
    EXPECT_GE(d.mp3.seconds(), 0.2 * d.words) << d.file << " says " << d.words << " words";
  }
}

// The voice starts as the line is asked for and the file ends with the last word, so a line
// played after a tap follows it at once; the ends fade in and out, so neither clicks.
TEST(VoiceFiles, SpeechFillsItsFileFromStartToEnd) {
  for (const Decoded& d : decodeAll()) {
    ASSERT_TRUE(d.mp3.valid) << d.file;
    const std::vector<float>& s = d.mp3.samples;
    const float peak = d.mp3.peak(0, s.size());
    const auto loud = [&](float v) { return std::fabs(v) >= 0.01f * peak; };
    const double first = double(std::find_if(s.begin(), s.end(), loud) - s.begin()) / 44100;
    const double last = double(std::find_if(s.rbegin(), s.rend(), loud) - s.rbegin()) / 44100;
    EXPECT_LE(first, 0.06) << d.file << " starts with silence";
    EXPECT_LE(last, 0.12) << d.file << " ends with silence";
    const size_t edge = 44;  // 1 ms
    EXPECT_LT(d.mp3.peak(0, edge), 0.05f * peak) << d.file << " starts abruptly";
    EXPECT_LT(d.mp3.peak(s.size() - edge, s.size()), 0.05f * peak) << d.file << " ends abruptly";
  }
}

// One line is not louder than the next: the peaks of all lines lie within 3 dB of one another,
// and so do their RMS levels, and none comes near clipping.
TEST(VoiceFiles, PeaksAndLoudnessAgreeWithinThreeDecibels) {
  double lowPeak = 0, highPeak = -100, lowRms = 0, highRms = -100;
  std::string quietest, loudest;
  for (const Decoded& d : decodeAll()) {
    ASSERT_TRUE(d.mp3.valid) << d.file;
    const double peak = decibels(d.mp3.peak(0, d.mp3.samples.size()));
    const double level = decibels(rms(d.mp3.samples));
    EXPECT_LT(peak, decibels(0.95)) << d.file << " comes close to clipping";
    lowPeak = std::min(lowPeak, peak);
    highPeak = std::max(highPeak, peak);
    if (level < lowRms) quietest = d.file;
    if (level > highRms) loudest = d.file;
    lowRms = std::min(lowRms, level);
    highRms = std::max(highRms, level);
  }
  EXPECT_LE(highPeak - lowPeak, 3.0) << "peaks from " << lowPeak << " to " << highPeak << " dB";
  EXPECT_LE(highRms - lowRms, 3.0) << "RMS from " << lowRms << " dB (" << quietest << ") to "
                                   << highRms << " dB (" << loudest << ")";
}

}  // namespace
