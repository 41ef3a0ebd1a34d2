#pragma once

#include <string>

#include "tools/assetgen/paint.h"

namespace assetgen {

// Where the generated files go, and the font the pictures letter their titles with. Writers
// report each file through it; one failure fails the whole run (the build must not go on with
// a missing asset), but the rest is still written so that every failure shows at once.
class Output {
 public:
  Output(std::string dir, std::string fontFile);

  const std::string& fontFile() const { return fontFile_; }
  std::string path(const std::string& name) const;
  void picture(const Picture& picture, const std::string& name);
  // Records the outcome of a file written by other means.
  void record(bool written);
  bool ok() const { return ok_; }

 private:
  std::string dir_;
  std::string fontFile_;
  bool ok_ = true;
};

// The writers, one per subject; each writes its files into `out`.
void writeCommonArt(Output& out);
void writeMenuArt(Output& out);
void writeKitchenArt(Output& out);
void writeSlicedItems(Output& out);
void writeSounds(Output& out);
void writeMixingKitchen(Output& out);
void writeMixingBowl(Output& out);
void writeStandMixer(Output& out);
void writePourItems(Output& out);
void writeShakers(Output& out);
void writeMixingSounds(Output& out);
void writeStoveArt(Output& out);
void writeStoveFire(Output& out);
void writeFriedFood(Output& out);
void writeFrySound(Output& out);
// The assembly step: its scene, strips, burger, decorations, sauce pour and eating.
void writeAssemblyArt(Output& out);
// The spoken instructions of content/voice_lines.h, said by Festival's text2wave.
void writeVoiceLines(Output& out, const std::string& text2wave);
// Copies the font to fonts/CooperBlackStd.ttf with its licence beside it.
void installFont(Output& out, const std::string& licenceFile);

}  // namespace assetgen
