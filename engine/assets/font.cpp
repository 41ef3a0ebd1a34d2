/*
 * Turns a font name into a shared Font and passes measuring and rendering on to the text layout
 * code with that font's face. A name becomes a file path, which is looked up first among past
 * requests, then among opened files, and only then read from disk. Both maps and the two name
 * settings are function-local statics, so they are built on first use.
 */
#include "engine/assets/font.h"

#include <map>

#include "engine/assets/font_face.h"
#include "engine/assets/text_layout.h"
#include "engine/core/log.h"

namespace engine {
namespace {

constexpr const char* kSystemFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

std::string& searchDir() {
  static std::string dir = "assets";
  return dir;
}
std::string& defaultFontName() {
  static std::string name;
  return name;
}

// Fonts by the file actually opened, and by the file asked for (so a fallback is resolved, and
// logged, once per name).
std::map<std::string, std::shared_ptr<Font>>& byFile() {
  static std::map<std::string, std::shared_ptr<Font>> fonts;
  return fonts;
}
std::map<std::string, std::shared_ptr<Font>>& byRequest() {
  static std::map<std::string, std::shared_ptr<Font>> fonts;
  return fonts;
}

}  // namespace

Font::Font(std::unique_ptr<FontFace> face) : face_(std::move(face)) {}
Font::~Font() = default;

void Font::setSearchDir(std::string dir) { searchDir() = std::move(dir); }
void Font::setDefaultName(std::string name) { defaultFontName() = std::move(name); }
const std::string& Font::defaultName() { return defaultFontName(); }

std::shared_ptr<Font> Font::open(const std::string& path) {
  auto& cache = byFile();
  if (auto it = cache.find(path); it != cache.end()) return it->second;
  std::unique_ptr<FontFace> face = openChosenFontFace(path);
  if (!face) return nullptr;
  // The constructor is private, so std::make_shared could not call it.
  std::shared_ptr<Font> font(new Font(std::move(face)));
  cache[path] = font;
  return font;
}

std::shared_ptr<Font> Font::byName(const std::string& name) {
  const std::string wanted =
      name.empty() ? std::string(kSystemFont) : searchDir() + "/fonts/" + name + ".ttf";
  // The key is the whole path, so a new search folder leads to fresh look-ups, while a new default
  // name leaves fallbacks already resolved as they are.
  auto& requests = byRequest();
  if (auto it = requests.find(wanted); it != requests.end()) return it->second;

  std::shared_ptr<Font> font = open(wanted);
  if (!font) {
    std::vector<std::string> fallbacks;
    if (!defaultName().empty())
      fallbacks.push_back(searchDir() + "/fonts/" + defaultName() + ".ttf");
    fallbacks.push_back(kSystemFont);
    for (const std::string& path : fallbacks) {
      // Skips the path that has just failed, as when an empty name already asked for the system
      // font. A failed open leaves font null for the next candidate.
      if (path == wanted || !(font = open(path))) continue;
      log("font: cannot read %s; using %s", wanted.c_str(), path.c_str());
      break;
    }
  }
  if (!font) {
    log("font: cannot read %s nor any fallback font; text is not drawn", wanted.c_str());
    return nullptr;  // not cached: the file may be installed later
  }
  // Two missing names that fall back to one file get two entries here but share one Font.
  requests[wanted] = font;
  return font;
}

Size Font::measure(const std::string& utf8, float size) const {
  return measureText(*face_, utf8, size);
}

Font::Raster Font::render(const std::string& utf8, float size) const {
  return renderText(*face_, utf8, size);
}

}  // namespace engine
