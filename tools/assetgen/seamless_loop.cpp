#include "tools/assetgen/seamless_loop.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

Samples seamlessLoop(const Samples& rendered, double overlap) {
  auto fade = static_cast<size_t>(std::lround(overlap * kSampleRate));
  if (fade == 0 || rendered.size() <= 2 * fade) return rendered;
  size_t length = rendered.size() - fade;
  Samples loop(rendered.begin(), rendered.begin() + static_cast<long>(length));
  for (size_t i = 0; i < fade; ++i) {
    double t = (i + 0.5) / fade;
    // Equal power: uncorrelated halves keep their loudness through the fade.
    loop[i] = static_cast<float>(rendered[i] * std::sin(M_PI / 2 * t) +
                                 rendered[length + i] * std::cos(M_PI / 2 * t));
  }
  return loop;
}

Samples steadyNoise(double seconds, double gain, double lowCut, double highCut, unsigned seed) {
  // addNoise rises over its first millisecond and fades out over its last 30 %: render a longer
  // burst that does not decay and keep a stretch of its flat part.
  const double lead = 0.01;
  Samples burst = silence(lead + seconds / 0.6);
  addNoise(burst, 0, lead + seconds / 0.6, gain, 1e9, lowCut, highCut, seed);
  auto first = static_cast<long>(std::lround(lead * kSampleRate));
  auto count = static_cast<long>(std::lround(seconds * kSampleRate));
  return Samples(burst.begin() + first, burst.begin() + first + count);
}

}  // namespace assetgen
