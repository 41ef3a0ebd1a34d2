// The background loop: melody, bass, off-beat chords and light drums in C major, 120 beats a
// minute, four bars (8 s). Every note ends before the bar line at the end, so the loop point
// falls in silence.
#include <cmath>

#include "tools/assetgen/sounds.h"

namespace assetgen {
namespace {

constexpr double kBeat = 0.5;
constexpr int kBars = 4;
// Everything sounds this much after the loop point, so that the file opens in true silence
// even where a decoder trims its start a little differently.
constexpr double kLeadIn = 0.006;

double pitch(int semitonesFromMiddleC) {
  return 261.63 * std::pow(2.0, semitonesFromMiddleC / 12.0);
}

struct Note {
  int pitch;  // semitones from middle C
  double beats;
};

const Voice kMarimba{{1.0, 0.30, 0.12, 0.05}, 0.006, 0.30, 0.04};
const Voice kBass{{1.0, 0.45, 0.15}, 0.010, 0.70, 0.06};
const Voice kStrum{{1.0, 0.40, 0.20, 0.10}, 0.004, 0.10, 0.03};

// One melody line, played from beat 0; the last note stops short of the loop point.
const Note kMelody[] = {
    {16, 1},   {19, 0.5}, {16, 0.5}, {24, 1},   {19, 1},                          // C
    {21, 0.5}, {21, 0.5}, {24, 0.5}, {21, 0.5}, {19, 1},   {16, 1},               // Am
    {17, 0.5}, {21, 0.5}, {24, 0.5}, {21, 0.5}, {19, 0.5}, {17, 0.5}, {16, 0.5},  // F
    {14, 0.5}, {14, 1},   {19, 1},   {23, 0.5}, {26, 0.5}, {24, 0.8},             // G, C
};

// Root of the chord of each half bar, and whether it is minor.
struct Chord {
  int root;
  bool minor;
};
const Chord kChords[2 * kBars] = {{0, false}, {0, false}, {9, true},  {9, true},
                                  {5, false}, {5, false}, {7, false}, {0, false}};

void melody(Samples& out) {
  double beat = 0;
  for (const Note& n : kMelody) {
    addTone(out, kLeadIn + beat * kBeat, n.beats * kBeat * 0.95, pitch(n.pitch), 0.30, kMarimba);
    beat += n.beats;
  }
}

void harmony(Samples& out) {
  for (int half = 0; half < 2 * kBars; ++half) {
    const Chord& c = kChords[half];
    double start = kLeadIn + half * 2 * kBeat;
    bool last = half == 2 * kBars - 1;
    addTone(out, start, (last ? 1.8 : 2.0) * kBeat, pitch(c.root - 24), 0.45, kBass);
    for (double offbeat : {0.5, 1.5}) {
      for (int step : {0, c.minor ? 3 : 4, 7}) {
        addTone(out, start + offbeat * kBeat, 0.35 * kBeat, pitch(c.root + step), 0.07, kStrum);
      }
    }
  }
}

void drums(Samples& out) {
  for (int eighth = 0; eighth < 8 * kBars; ++eighth) {
    double t = kLeadIn + eighth * kBeat / 2;
    if (eighth % 4 == 0) addSweep(out, t, 0.18, 150, 50, 0.55, 0.07);
    if (eighth % 4 == 2) addNoise(out, t, 0.14, 0.30, 0.045, 900, 6000, eighth);
    addNoise(out, t, 0.05, eighth % 2 ? 0.10 : 0.14, 0.014, 6000, 14000, 100 + eighth);
  }
}

}  // namespace

Samples backgroundLoop() {
  Samples out = silence(kBars * 4 * kBeat);
  melody(out);
  harmony(out);
  drums(out);
  normalise(out, 0.75);
  return out;
}

}  // namespace assetgen
