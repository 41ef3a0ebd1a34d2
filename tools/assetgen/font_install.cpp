// Installs the game's font under the name the game asks for, with its licence beside it.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "tools/assetgen/output.h"

namespace assetgen {

void installFont(Output& out, const std::string& licenceFile) {
  std::error_code error;
  std::filesystem::copy_file(out.fontFile(), out.path("fonts/CooperBlackStd.ttf"),
                             std::filesystem::copy_options::overwrite_existing, error);
  if (error) {
    std::fprintf(stderr, "assetgen: cannot install %s: %s\n", out.fontFile().c_str(),
                 error.message().c_str());
    out.record(false);
    return;
  }
  std::ifstream licence(licenceFile, std::ios::binary);
  std::ofstream copy(out.path("fonts/CooperBlackStd.LICENSE.txt"), std::ios::binary);
  // The licence lives in /usr/share/doc/<package>/copyright.
  std::string package = std::filesystem::path(licenceFile).parent_path().filename().string();
  copy << "CooperBlackStd.ttf beside this file is "
       << std::filesystem::path(out.fontFile()).filename().string() << " from the Debian package "
       << package << ", under the licence below.\n\n"
       << licence.rdbuf();
  out.record(licence.good() && copy.good());
}

}  // namespace assetgen
