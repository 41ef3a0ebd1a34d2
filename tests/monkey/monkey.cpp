#include "tests/monkey/monkey.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "engine/platform/runner/script.h"
#include "engine/runtime/director.h"
#include "engine/runtime/transition.h"
#include "tests/support/process_memory.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

namespace {

constexpr size_t kLastLines = 80;
// Game seconds of following a scene's path before the player gives up on it.
constexpr double kPathLimit = 240;
// The share of visits whose random moves may leave the scene.
constexpr double kWildVisits = 0.2;

// A sanitizer report ends the process: the player that runs says how to replay it first.
const Monkey* g_playing = nullptr;

#if defined(__SANITIZE_ADDRESS__)
void onSanitizerDeath() {
  if (g_playing) std::fprintf(stderr, "%s\n", g_playing->replay().c_str());
}
#endif

unsigned long frameCount() { return engine::Director::instance().frameCount(); }

// The frames a script line runs (as the runner counts them), or -1 for a line without frames.
long framesOf(const std::string& line) {
  std::istringstream in(line);
  std::string command;
  in >> command;
  double v = 0;
  if (command == "frames" && in >> v) return static_cast<long>(v);
  if (command == "wait" && in >> v) return std::lround(v * 60);
  if (command == "drag") {
    double n = 10;
    for (int i = 0; i < 4; ++i) in >> v;
    if (!(in >> n)) n = 10;
    return std::max(1L, static_cast<long>(n));
  }
  return -1;
}

}  // namespace

uint32_t monkeySeed(uint32_t fallback) {
  const char* text = std::getenv("ORVANE_MONKEY_SEED");
  if (!text || !*text) return fallback;
  return static_cast<uint32_t>(std::strtoul(text, nullptr, 0));
}

Monkey::Monkey(engine::platform::Harness& h, MonkeyOptions options, CheckLimits limits)
    : h_(h), options_(std::move(options)), rng_(options_.seed), random_(rng_), checks_(limits) {
  if (!options_.record.empty()) record_.open(options_.record);
#if defined(__SANITIZE_ADDRESS__)
  __sanitizer_set_death_callback(onSanitizerDeath);
#endif
}

Monkey::~Monkey() {
  if (g_playing == this) g_playing = nullptr;
}

std::string Monkey::replay() const {
  std::ostringstream out;
  out << "monkey seed " << options_.seed << " (replay with ORVANE_MONKEY_SEED=" << options_.seed
      << "), after " << moves_.load() << " moves and " << game_seconds_ << " s of game time in "
      << (scene_.empty() ? "(no scene)" : scene_) << "; the last moves:\n";
  for (const std::string& l : last_lines_) out << "  " << l << "\n";
  return out.str();
}

std::string Monkey::play(double seconds) {
  g_playing = this;
  if (!started_) {
    started_ = true;
    // Said first, so that even a crash the sanitizers cannot report through us names its run.
    std::printf("monkey seed %u (replay with ORVANE_MONKEY_SEED=%u)\n", options_.seed,
                options_.seed);
    std::fflush(stdout);
    h_.start();
    if (std::string fault = playMove({"frames 1"}); !fault.empty()) return fault;
  }
  const double until = game_seconds_ + seconds;
  while (game_seconds_ < until) {
    std::string error;
    const SceneView view = SceneView::parse(h_.dump(), &error);
    if (!error.empty()) return "the running scene's dump: " + error;
    if (view.layerType() != scene_) arrive(view.layerType());
    if (std::string fault = playMove(choose(view)); !fault.empty()) return fault;
    if (!checks_.settled() && game_seconds_ >= options_.warm_up) checks_.settle();
  }
  return "";
}

void Monkey::arrive(const std::string& scene_class) {
  scene_ = scene_class;
  visit_seconds_ = 0;
  nudging_ = false;
  leaving_ = false;
  // The splash and the menu are passed through quickly; the steps are played for a while.
  const bool step = scene_class.rfind("burgerscene", 0) == 0;
  const double from = step ? options_.step_play_from : 3, to = step ? options_.step_play_to : 20;
  random_budget_ =
      options_.random_moves ? std::uniform_real_distribution<double>(from, to)(rng_) : 0;
  // Some visits may leave at any time (the back key, the home button); the others stay until
  // they have played the step, so that the later steps are reached.
  wild_ = std::bernoulli_distribution(kWildVisits)(rng_);
  ++scenes_[scene_].visits;
  scenes_[scene_].heap_on_arrival = heapInUse();
  nudges_.enter(scene_class);
}

Move Monkey::choose(const SceneView& view) {
  if (paused_) return random_.whilePaused();
  if (messages_ > 0 && std::bernoulli_distribution(0.5)(rng_)) {
    // Its OK button, wherever the text's height puts it, lies on the screen's middle line.
    --messages_;
    Move m;
    for (float y = 250; y <= 520; y += 60) m.push_back(RandomMoves::line("tap", {384, y}));
    m.push_back("frames 1");
    return m;
  }
  if (!nudging_ && visit_seconds_ >= random_budget_) {
    nudging_ = true;
    ++scenes_[scene_].nudged;
  }
  const bool sliding = dynamic_cast<engine::TransitionMoveIn*>(
                           engine::Director::instance().getRunningScene()) != nullptr;
  if (sliding && options_.random_moves && std::bernoulli_distribution(0.5)(rng_))
    return random_.duringTransition(view, !wild_ || nudging_);
  // A scene sliding in takes no touches yet: its path waits for it to arrive.
  if (sliding && nudging_) return {"frames 6"};
  if (!nudging_) return random_.next(view, !wild_);
  if (!leaving_ && visit_seconds_ > random_budget_ + kPathLimit) {
    leaving_ = true;
    ++scenes_[scene_].stuck;
    std::ostringstream note;
    note << scene_ << " at " << game_seconds_ << " s (move " << moves_.load()
         << "), the instruction reading '" << view.instruction() << "'";
    stuck_.push_back(note.str());
  }
  if (leaving_) return Nudges::home(view);  // and from the menu a new round
  if (options_.random_moves && std::bernoulli_distribution(0.12)(rng_))
    return random_.next(view, true);
  return nudges_.next(view);
}

std::string Monkey::playMove(const Move& move) {
  ++moves_;
  for (const std::string& line : move) {
    last_lines_.push_back(line);
    if (last_lines_.size() > kLastLines) last_lines_.pop_front();
    if (record_) record_ << line << "\n";
    if (line == "pause") paused_ = true;
    if (line == "resume") paused_ = false;
    const unsigned long before = frameCount();
    std::istringstream in(line);
    std::string error;
    if (!engine::platform::runScript(in, "move", h_, &error))
      return "the runner refused a move: " + error;
    count(before);
    // Outside the background every frame of a move steps the game: a game that stands still
    // has stopped its frame loop on its own.
    if (const long due = framesOf(line);
        !paused_ && due >= 0 && static_cast<long>(frameCount() - before) != due)
      return "the game ran " + std::to_string(frameCount() - before) + " frames of " +
             std::to_string(due) + " in `" + line + "`";
  }
  if (record_) record_.flush();
  if (options_.message_box)
    for (const std::string& line : h_.lines())
      if (line.rfind("message: ", 0) == 0) ++messages_;
  return checks_.afterMove(h_);
}

void Monkey::count(unsigned long frames_before) {
  const unsigned long frames = frameCount() - frames_before;
  const double seconds = static_cast<double>(frames) / 60;
  game_seconds_ += seconds;
  visit_seconds_ += seconds;
  if (!scene_.empty()) scenes_[scene_].seconds += seconds;
  if (options_.draw_every_frames <= 0 || !h_.drawing()) return;
  frames_since_draw_ += static_cast<int>(frames);
  if (frames_since_draw_ >= options_.draw_every_frames) {
    frames_since_draw_ = 0;
    engine::Director::instance().drawNow();
  }
}
