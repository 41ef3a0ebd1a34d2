// The spoken instructions: every line of content/voice_lines.h said by the synthesiser,
// trimmed of its silence, brought to one level and written as MP3.
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

#include "content/voice_lines.h"
#include "tools/assetgen/mp3_writer.h"
#include "tools/assetgen/output.h"
#include "tools/assetgen/speech.h"

namespace assetgen {
namespace {

// A child is read to more slowly than an adult is spoken to: 0.75 of the voice's own pace,
// also the pace whose lines the recogniser understood best (scripts/voice-candidates). A line
// that would not fit is read just fast enough to, but never past kFastest, where the words
// begin to run together: such a line needs a shorter spoken form.
constexpr double kPace = 0.75;
constexpr double kFastest = 1.25;
// The files may last 4 s; the fit aims a little lower for the encoder's rounding.
constexpr double kLongest = 3.8;

// Where the speech begins and ends: the first and last samples within 40 dB of the peak
// (the synthesiser's silence is far below). A little is kept on either side so that the
// first consonant's onset and the last one's release stay whole.
constexpr float kFloor = 0.01f;
constexpr double kLead = 0.03, kTail = 0.08, kFade = 0.005;

// The level: the middle, in dB, of the peak and the RMS. Lines differ in their crest factor
// (peak over RMS) by some 4 dB; the middle shares that difference between the two, so
// neither the peaks nor the loudness of the lines differ by much, and no peak comes near
// clipping.
constexpr double kLevelDb = -11;
constexpr double kCeiling = 0.89;  // -1 dBFS

Samples trimmed(const Speech& speech) {
  const Samples& s = speech.samples;
  float peak = 0;
  for (float v : s) peak = std::max(peak, std::fabs(v));
  const auto loud = [&](float v) { return std::fabs(v) >= peak * kFloor; };
  const size_t first = size_t(std::find_if(s.begin(), s.end(), loud) - s.begin());
  const size_t last = s.size() - 1 - size_t(std::find_if(s.rbegin(), s.rend(), loud) - s.rbegin());
  const size_t lead = size_t(kLead * speech.rate), tail = size_t(kTail * speech.rate);
  const size_t from = first > lead ? first - lead : 0;
  const size_t to = std::min(s.size(), last + 1 + tail);
  Samples out(s.begin() + long(from), s.begin() + long(to));
  const size_t fade = std::min(out.size() / 2, size_t(kFade * speech.rate));
  for (size_t i = 0; i < fade; ++i) {
    const float g = float(i) / float(fade);
    out[i] *= g;
    out[out.size() - 1 - i] *= g;
  }
  return out;
}

void level(Samples& s) {
  double peak = 0, squares = 0;
  for (float v : s) {
    peak = std::max(peak, double(std::fabs(v)));
    squares += double(v) * v;
  }
  const double rms = std::sqrt(squares / double(s.size()));
  if (peak <= 0) return;
  double gain = std::pow(10.0, kLevelDb / 20) / std::sqrt(peak * rms);
  gain = std::min(gain, kCeiling / peak);
  for (float& v : s) v = float(v * gain);
}

// The line's speech, trimmed, at the slowest pace at which it fits.
std::optional<Speech> fitted(const std::string& text2wave, const content::VoiceLine& line,
                             const std::string& wavFile) {
  double pace = kPace;
  double seconds = 0;
  for (int attempt = 0; attempt < 4; ++attempt) {
    std::optional<Speech> speech = speak(text2wave, line.spoken, pace, wavFile);
    if (!speech) return std::nullopt;
    speech->samples = trimmed(*speech);
    seconds = double(speech->samples.size()) / speech->rate;
    if (seconds <= kLongest) return speech;
    if (pace >= kFastest) break;
    // The length follows the pace closely; the margin makes the next try fit.
    pace = std::min(kFastest, pace * seconds / kLongest * 1.01);
  }
  std::fprintf(stderr,
               "assetgen: \"%.*s\" lasts %.2f s even at %g times the voice's pace (at most %g "
               "s): shorten its spoken form in content/voice_lines.h\n",
               int(line.spoken.size()), line.spoken.data(), seconds, pace, kLongest);
  return std::nullopt;
}

}  // namespace

void writeVoiceLines(Output& out, const std::string& text2wave) {
  // The folder holds only the table's files: a line renamed or dropped leaves nothing behind.
  std::error_code error;
  const std::filesystem::path folder = out.path("voice");
  std::filesystem::remove_all(folder, error);
  std::filesystem::create_directories(folder, error);
  if (error) {
    std::fprintf(stderr, "assetgen: cannot make %s: %s\n", folder.c_str(), error.message().c_str());
    out.record(false);
    return;
  }
  if (::access(text2wave.c_str(), X_OK) != 0) {
    std::fprintf(stderr,
                 "assetgen: cannot run %s (%s): the spoken instructions need the packages "
                 "festival and festvox-us-slt-hts (scripts/deps installs them)\n",
                 text2wave.c_str(), std::strerror(errno));
    out.record(false);
    return;
  }
  // The synthesiser's files, in a folder of this run's own.
  std::string scratch = (std::filesystem::temp_directory_path() / "assetgen-voice-XXXXXX").string();
  if (!::mkdtemp(scratch.data())) {
    std::fprintf(stderr, "assetgen: no temporary folder: %s\n", std::strerror(errno));
    out.record(false);
    return;
  }
  // Each line is a program run that mostly waits on loading the voice: a few at once. Each
  // line's speech depends only on its words, so the files are the same in any order.
  const size_t count = std::size(content::kVoiceLines);
  std::vector<std::optional<Speech>> speech(count);
  std::atomic<size_t> next = 0;
  const auto work = [&] {
    for (size_t i; (i = next++) < count;) {
      const std::string wav = scratch + "/line" + std::to_string(i) + ".wav";
      speech[i] = fitted(text2wave, content::kVoiceLines[i], wav);
    }
  };
  std::vector<std::thread> workers;
  for (unsigned w = std::clamp(std::thread::hardware_concurrency(), 1u, 4u); w > 0; --w)
    workers.emplace_back(work);
  for (std::thread& t : workers) t.join();
  std::filesystem::remove_all(scratch, error);
  for (size_t i = 0; i < count; ++i) {
    if (!speech[i]) {
      out.record(false);
      continue;
    }
    level(speech[i]->samples);
    const std::string file(content::kVoiceLines[i].file);
    out.record(writeMp3(out.path(file), speech[i]->samples, speech[i]->rate));
  }
}

}  // namespace assetgen
