/*
 * Passes one Output through the assembly step's seven writers in turn, backdrops first.
 */
#include "tools/assetgen/burgerscene4_art.h"

namespace assetgen {

void writeAssemblyArt(Output& out) {
  writeAssemblyBackdrops(out);
  writeAssemblyControls(out);
  writeAssemblyStrips(out);
  writeDecorations(out);
  writeStackArt(out);
  writeSaucePour(out);
  writeEatingArt(out);
}

}  // namespace assetgen
