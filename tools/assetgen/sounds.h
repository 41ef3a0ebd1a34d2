#pragma once

#include "tools/assetgen/synth.h"

namespace assetgen {

// The background track: four bars of a cheerful tune, silent at both ends so that it loops.
Samples backgroundLoop();
// A short soft button click.
Samples uiClick();
// A knife chopping onto a wooden board: a crisp edge and a woody thunk.
Samples knifeChop();

}  // namespace assetgen
