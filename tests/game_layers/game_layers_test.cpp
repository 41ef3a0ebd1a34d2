// The game's layers, read from its sources: each folder includes only the folders below it,
// so that the toolkit never reaches the scenes or the shell, the scenes never reach the shell
// and never one another, and the asset step shares with the scenes only the game's content.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Include {
  std::string file;  // relative to the source tree
  std::string path;  // as written between the quotes
};

// The path of a line `#include "path"`; empty for any other line.
std::string quotedInclude(const std::string& line) {
  const size_t hash = line.find_first_not_of(" \t");
  if (hash == std::string::npos || line.compare(hash, 8, "#include") != 0) return "";
  const size_t open = line.find('"', hash + 8);
  const size_t close = open == std::string::npos ? open : line.find('"', open + 1);
  if (close == std::string::npos) return "";
  return line.substr(open + 1, close - open - 1);
}

// A scene file's scene: "burgerscene3" for scenes/burgerscene3.cpp and scenes/burgerscene3.h.
std::string sceneOf(const std::string& path) { return fs::path(path).stem().string(); }

std::vector<Include> includesIn(const std::string& folder) {
  std::vector<Include> found;
  const fs::path root(ORVANE_SOURCE_DIR);
  for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
    const std::string ext = entry.path().extension().string();
    if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp" && ext != ".in")) continue;
    std::ifstream in(entry.path());
    for (std::string line; std::getline(in, line);) {
      const std::string path = quotedInclude(line);
      if (!path.empty()) found.push_back({fs::relative(entry.path(), root).string(), path});
    }
  }
  return found;
}

bool startsWithAny(const std::string& path, const std::vector<std::string>& prefixes) {
  for (const std::string& p : prefixes)
    if (path.rfind(p, 0) == 0) return true;
  return false;
}

// The folders of the game, each with what it may include. The shell (app/) may include
// anything and is not listed.
struct Layer {
  const char* folder;
  std::vector<std::string> may_include;
};

const Layer kLayers[] = {
    {"content", {"content/"}},
    {"globals", {"globals/"}},
    {"widgets", {"engine/", "globals/", "widgets/"}},
    {"bridge", {"engine/", "globals/", "bridge/"}},
    {"kit", {"engine/", "content/", "globals/", "widgets/", "bridge/", "kit/"}},
    {"scenes", {"engine/", "content/", "globals/", "widgets/", "bridge/", "kit/", "scenes/"}},
    // What the game says that the asset step makes too (content/) is below both.
    {"tools/assetgen", {"tools/assetgen/", "content/"}},
};

TEST(GameLayers, EachFolderIncludesOnlyTheLayersBelowIt) {
  for (const Layer& layer : kLayers) {
    SCOPED_TRACE(layer.folder);
    ASSERT_TRUE(fs::is_directory(fs::path(ORVANE_SOURCE_DIR) / layer.folder));
    const std::vector<Include> includes = includesIn(layer.folder);
    for (const Include& inc : includes)
      EXPECT_TRUE(startsWithAny(inc.path, layer.may_include))
          << inc.file << " includes " << inc.path;
  }
}

// A scene's files are its header and its source; they include no other file of scenes/ (where
// the scenes go is the toolkit's scene_flow.h).
TEST(GameLayers, NoSceneIncludesAnother) {
  for (const Include& inc : includesIn("scenes")) {
    if (inc.path.rfind("scenes/", 0) != 0) continue;
    EXPECT_EQ(sceneOf(inc.file), sceneOf(inc.path)) << inc.file << " includes " << inc.path;
  }
}

}  // namespace
