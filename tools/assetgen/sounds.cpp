/*
 * Renders three sounds in turn, writes each as an MP3 at a path from `out` and passes writeMp3's
 * result to `out.record`.
 */
#include "tools/assetgen/sounds.h"

#include "tools/assetgen/mp3_writer.h"
#include "tools/assetgen/output.h"

namespace assetgen {

void writeSounds(Output& out) {
  out.record(writeMp3(out.path("bg.mp3"), backgroundLoop()));
  out.record(writeMp3(out.path("click.mp3"), uiClick()));
  out.record(writeMp3(out.path("cut_wid knief on board.mp3"), knifeChop()));
}

}  // namespace assetgen
