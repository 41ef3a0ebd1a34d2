/*
 * Checks the game after each move of a long random run and describes the first fault it finds as
 * text, with an empty string meaning none. The limits come from a walk over the asset folder,
 * which gives the sound names that exist and the room pictures may take. A move is judged by the
 * running scene, then by the trace lines since the last check, then by memory. Memory growth is
 * judged only once settle() has taken its baselines from the peaks of the moves before it.
 */
#include "tests/monkey/game_checks.h"

#include <filesystem>

#include "engine/assets/image.h"
#include "engine/assets/texture_cache.h"
#include "engine/runtime/director.h"
#include "engine/runtime/transition.h"
#include "engine/scene/scene.h"
#include "tests/support/process_memory.h"

namespace {

constexpr int kResidentEvery = 100;  // moves between two samples of the resident size

std::string megabytes(size_t bytes) { return std::to_string(bytes >> 20) + " MB"; }

// A null scene, or one with no main layer, gives a text that isGameScene() refuses, so callers
// report it as a fault.
std::string classOf(const engine::Scene* s) {
  const engine::Node* layer = s ? s->mainLayer() : nullptr;
  return layer ? layer->typeName() : "(no layer)";
}

// The channels of the runner's trace (docs/runner.md).
bool knownChannel(const std::string& c) {
  for (const char* k :
       {"log", "scene", "host", "audio", "settings", "http", "message", "notification", "dump"})
    if (c == k) return true;
  return false;
}

// The file of an `audio: effect play FILE loop=N` or `audio: music play ...` line, or "".
std::string playedSound(const std::string& line) {
  for (const char* prefix : {"audio: effect play ", "audio: music play "}) {
    const std::string p = prefix;
    // Searching from the end keeps names with spaces whole. The size test stops the subtraction
    // below from wrapping: in "audio: music play loop=1" the match is at 17, inside the
    // 18-character prefix.
    const size_t loop = line.rfind(" loop=");
    if (line.rfind(p, 0) == 0 && loop != std::string::npos && loop >= p.size())
      return line.substr(p.size(), loop - p.size());
  }
  return "";
}

}  // namespace

bool isGameScene(const std::string& type) {
  for (const char* k : {"SplashActivity", "HelloWorld", "burgerscene1", "burgerscene2",
                        "burgerscene3", "burgerscene4"})
    if (type == k) return true;
  return false;
}

CheckLimits gameLimits(const std::string& asset_dir, bool drawing) {
  CheckLimits limits;
  size_t pixels = 0;
  std::error_code ec;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(asset_dir, ec)) {
    if (!entry.is_regular_file()) continue;
    // Kept relative to the asset folder, since traceFault() looks up sounds by the name the trace
    // gives.
    limits.files.insert(entry.path().lexically_relative(asset_dir).string());
    if (entry.path().extension() != ".png") continue;
    ++limits.textures;
    int w = 0, h = 0;
    if (engine::Image::readPngSize(entry.path().string(), &w, &h))
      pixels += static_cast<size_t>(w) * static_cast<size_t>(h) * 4;
  }
  limits.textures += 4;
  if (drawing) {
    // Four bytes a pixel: a 100 x 50 picture adds 20,000 bytes to both allowances.
    limits.heap_growth += pixels;
    limits.resident_growth += pixels;
  }
  return limits;
}

std::string GameChecks::afterMove(engine::platform::Harness& h) {
  std::string fault = sceneFault();
  if (fault.empty()) fault = traceFault(h);
  // Cleared even after a fault, so the next move is judged by its own lines only; it must follow
  // traceFault(), which reads them.
  h.clearLines();
  if (fault.empty()) fault = memoryFault();
  return fault;
}

std::string GameChecks::sceneFault() const {
  const engine::Scene* running = engine::Director::instance().getRunningScene();
  if (!running) return "no scene runs";
  // During a transition the running scene is the transition itself, so the two scenes it shows are
  // checked instead.
  if (const auto* t = dynamic_cast<const engine::TransitionMoveIn*>(running)) {
    for (const engine::Scene* s : {t->incoming(), t->outgoing()})
      if (!isGameScene(classOf(s))) return "a transition runs a scene of class " + classOf(s);
    return "";
  }
  if (!isGameScene(classOf(running))) return "the running scene's class is " + classOf(running);
  return "";
}

std::string GameChecks::traceFault(engine::platform::Harness& h) const {
  for (const std::string& line : h.lines()) {
    // The first ": " ends the channel, so the text after it may hold more colons.
    const size_t colon = line.find(": ");
    if (colon == std::string::npos || !knownChannel(line.substr(0, colon)))
      return "a trace line not of the form `channel: text`: " + line;
    if (line.find_first_of("\r\n") != std::string::npos)
      return "a trace line that breaks over several lines: " + line;
    if (line.rfind("scene: ", 0) == 0 && !isGameScene(line.substr(7)))
      return "a scene of no game class ran: " + line;
    if (line.rfind("log: cannot read picture", 0) == 0 || line.rfind("log: font:", 0) == 0)
      return "the game asked for what is not there: " + line;
    if (std::string sound = playedSound(line); !sound.empty() && !limits_.files.count(sound))
      return "the game played a sound that is not there: " + line;
  }
  return "";
}

std::string GameChecks::memoryFault() {
  // An earlier fault skips this whole check, so such a move counts neither towards the sampling
  // nor towards the peaks.
  const size_t textures = engine::TextureCache::instance().count();
  // The resident size is taken with the sanitizer's quarantine emptied, which is not for
  // every move: that would let freed blocks be reused at once and hide their late use.
  if (++checks_ % kResidentEvery == 1) resident_ = residentBytesPurged();
  const size_t resident = resident_;
  const size_t heap = heapInUse();
  // Peaks are raised before any return, because settle() builds its baselines from them.
  most_textures_ = std::max(most_textures_, textures);
  most_resident_ = std::max(most_resident_, resident);
  most_heap_ = std::max(most_heap_, heap);
  if (textures > limits_.textures)
    return "the texture cache holds " + std::to_string(textures) + " textures (at most " +
           std::to_string(limits_.textures) + ")";
  if (!settled_) return "";
  // Adding to the baseline, not subtracting from the reading, keeps the unsigned sum right when
  // memory has shrunk.
  if (resident > settled_resident_ + limits_.resident_growth)
    return "the resident size grew from " + megabytes(settled_resident_) + " to " +
           megabytes(resident);
  if (heap > settled_heap_ + limits_.heap_growth)
    return "the heap in use grew from " + megabytes(settled_heap_) + " to " + megabytes(heap);
  return "";
}

// The highest levels of the warm-up: every scene's own peak is allowed again later.
void GameChecks::settle() {
  settled_ = true;
  // Sampled afresh because the last resident reading can be many moves old.
  settled_resident_ = std::max(most_resident_, residentBytesPurged());
  settled_heap_ = std::max(most_heap_, heapInUse());
}
