// The two sound effects.
#include "tools/assetgen/sounds.h"

namespace assetgen {

Samples uiClick() {
  Samples out = silence(0.09);
  addSweep(out, 0, 0.04, 2200, 1400, 0.6, 0.008);
  addNoise(out, 0, 0.012, 0.3, 0.003, 2000, 9000, 7);
  normalise(out, 0.5);
  return out;
}

Samples knifeChop() {
  Samples out = silence(0.32);
  addNoise(out, 0, 0.02, 1.0, 0.004, 3000, 15000, 11);  // the edge meeting the board
  addSweep(out, 0.002, 0.26, 190, 95, 0.9, 0.06);       // the thunk of the board
  addTone(out, 0.002, 0.12, 420, 0.3, Voice{{1.0}, 0.001, 0.03, 0.02});  // wood ringing
  addTone(out, 0.002, 0.08, 780, 0.2, Voice{{1.0}, 0.001, 0.02, 0.02});
  addNoise(out, 0.002, 0.12, 0.5, 0.03, 200, 1500, 13);  // the body of the knock
  normalise(out, 0.75);
  return out;
}

}  // namespace assetgen
