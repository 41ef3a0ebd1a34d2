// Draws every picture, synthesises every sound, speaks every instruction and installs the
// font of the game.
// Usage: assetgen <output dir> <font file> <font licence file> <text2wave program>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "tools/assetgen/output.h"

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr,
                 "usage: assetgen <output dir> <font file> <font licence file> <text2wave "
                 "program>\n");
    return 2;
  }
  std::error_code error;
  std::filesystem::create_directories(std::filesystem::path(argv[1]) / "fonts", error);
  if (error) {
    std::fprintf(stderr, "assetgen: cannot create %s: %s\n", argv[1], error.message().c_str());
    return 1;
  }
  assetgen::Output out(argv[1], argv[2]);
  assetgen::writeCommonArt(out);
  assetgen::writeMenuArt(out);
  assetgen::writeKitchenArt(out);
  assetgen::writeSlicedItems(out);
  assetgen::writeSounds(out);
  assetgen::writeMixingKitchen(out);
  assetgen::writeMixingBowl(out);
  assetgen::writeStandMixer(out);
  assetgen::writePourItems(out);
  assetgen::writeShakers(out);
  assetgen::writeMixingSounds(out);
  assetgen::writeStoveArt(out);
  assetgen::writeStoveFire(out);
  assetgen::writeFriedFood(out);
  assetgen::writeFrySound(out);
  assetgen::writeAssemblyArt(out);
  assetgen::writeVoiceLines(out, argv[4]);
  assetgen::installFont(out, argv[3]);
  return out.ok() ? 0 : 1;
}
