#include "tests/monkey/moves.h"

#include <cmath>
#include <cstdio>

namespace {

constexpr engine::Rect kScreen{0, 0, 768, 1024};
// Buttons that leave the scene: a calm move keeps off them.
const char* const kLeaving[] = {"home_item", "reset_item"};

bool leaves(const SeenNode& n) {
  for (const char* name : kLeaving)
    if (n.name == name) return true;
  return false;
}

// Whole-screen nodes (backgrounds, layers) are no better aimed at than the screen itself.
bool wholeScreen(const SeenNode& n) {
  return n.box.size.width * n.box.size.height > 0.8f * kScreen.size.width * kScreen.size.height;
}

}  // namespace

std::string RandomMoves::line(const char* command, std::initializer_list<double> numbers) {
  std::string s = command;
  char buf[32];
  for (double v : numbers) {
    std::snprintf(buf, sizeof buf, " %g", v);
    s += buf;
  }
  return s;
}

Move RandomMoves::next(const SceneView& view, bool calm) {
  enum Kind {
    kTap,
    kDrag,
    kSlowDrag,
    kTwoFingers,
    kCancelled,
    kLongPress,
    kBurst,
    kBack,
    kPause,
    kSurface,
    kViewScale,
    kAdNotice,
    kWait,
    kDump
  };
  struct Choice {
    Kind kind;
    double weight;
  };
  static const Choice kChoices[] = {
      {kTap, 30},      {kDrag, 18},    {kSlowDrag, 6}, {kTwoFingers, 5}, {kCancelled, 4},
      {kLongPress, 3}, {kBurst, 3},    {kBack, 1},     {kPause, 1.5},    {kSurface, 1.5},
      {kViewScale, 3}, {kAdNotice, 2}, {kWait, 14},    {kDump, 1}};
  std::vector<double> weights;
  for (const Choice& c : kChoices) weights.push_back(c.kind == kBack && calm ? 0 : c.weight);
  std::discrete_distribution<size_t> pick(weights.begin(), weights.end());
  switch (kChoices[pick(rng_)].kind) {
    case kTap:
      return tap(view, calm);
    case kDrag:
      return drag(view, calm);
    case kSlowDrag:
      return slowDrag(view, calm);
    case kTwoFingers:
      return twoFingers(view, calm);
    case kCancelled:
      return cancelled(view, calm);
    case kLongPress:
      return longPress(view, calm);
    case kBurst:
      return burst(view, calm);
    case kBack:
      return {"back"};
    case kPause:
      return {"pause"};
    case kSurface:
      return surface();
    case kViewScale:
      return viewScale();
    case kAdNotice:
      return adNotice();
    case kWait:
      return wait();
    case kDump:
      break;
  }
  return {"dump"};
}

Move RandomMoves::duringTransition(const SceneView& view, bool calm) {
  switch (uniform(0, 5)) {
    case 0:
      if (!calm) return {"back"};
      [[fallthrough]];
    case 1:
    case 2:
      return burst(view, calm);
    case 3:
      return {"pause"};
    case 4:
      return surface();
    default:
      return tap(view, calm);
  }
}

Move RandomMoves::whilePaused() {
  switch (uniform(0, 9)) {
    case 0:
      return surface();
    case 1:
      return adNotice();
    case 2:
    case 3:
    case 4:
      return wait();
    default:
      return {"resume"};
  }
}

const SeenNode* RandomMoves::target(const SceneView& view, bool calm) {
  std::vector<const SeenNode*> nodes;
  std::vector<double> weights;
  for (const SeenNode& n : view.nodes()) {
    if (!SceneView::onScreen(n) || wholeScreen(n) || (calm && leaves(n))) continue;
    nodes.push_back(&n);
    weights.push_back(n.item ? 4 : !n.name.empty() ? 2 : 1);
  }
  if (nodes.empty()) return nullptr;
  std::discrete_distribution<size_t> pick(weights.begin(), weights.end());
  return nodes[pick(rng_)];
}

// The centre, a point inside or a point on (or just across) an edge of the node's box.
engine::Vec2 RandomMoves::pointOn(const SeenNode& n) {
  const engine::Rect& b = n.box;
  const int where = uniform(0, 9);
  if (where < 5) return {b.midX(), b.midY()};
  if (where < 8)
    return {static_cast<float>(real(b.minX(), b.maxX())),
            static_cast<float>(real(b.minY(), b.maxY()))};
  const float off = static_cast<float>(real(-3, 3));
  const float along = static_cast<float>(real(0, 1));
  switch (uniform(0, 3)) {
    case 0:
      return {b.minX() + off, b.minY() + along * b.size.height};
    case 1:
      return {b.maxX() + off, b.minY() + along * b.size.height};
    case 2:
      return {b.minX() + along * b.size.width, b.minY() + off};
    default:
      return {b.minX() + along * b.size.width, b.maxY() + off};
  }
}

// Anywhere on the screen, now and then a little off it.
engine::Vec2 RandomMoves::anywhere() {
  return {static_cast<float>(real(-12, 780)), static_cast<float>(real(-12, 1036))};
}

bool RandomMoves::avoided(const SceneView& view, engine::Vec2 p, bool calm) const {
  if (!calm) return false;
  for (const SeenNode& n : view.nodes())
    if (leaves(n) && n.shown && n.box.containsPoint(p)) return true;
  return false;
}

engine::Vec2 RandomMoves::point(const SceneView& view, bool calm) {
  for (int tries = 0; tries < 8; ++tries) {
    const SeenNode* n = chance(0.75) ? target(view, calm) : nullptr;
    const engine::Vec2 p = n ? pointOn(*n) : anywhere();
    if (!avoided(view, p, calm)) return p;
  }
  return {384, 600};
}

Move RandomMoves::tap(const SceneView& view, bool calm) {
  const engine::Vec2 p = point(view, calm);
  // Down and up between the same two frames, or a frame or a few apart.
  if (chance(0.5)) return {line("tap", {p.x, p.y})};
  return {line("down", {p.x, p.y}), line("frames", {static_cast<double>(uniform(1, 4))}),
          line("up", {p.x, p.y})};
}

// From one node to another (an item carried to its target), or along a line of any length,
// in one to forty steps: a fling, a child's drag or a slow slide.
Move RandomMoves::drag(const SceneView& view, bool calm) {
  const engine::Vec2 a = point(view, calm);
  engine::Vec2 b = point(view, calm);
  if (chance(0.25)) {
    const double length = real(2, 500), angle = real(0, 6.2832);
    b = {a.x + static_cast<float>(length * std::cos(angle)),
         a.y + static_cast<float>(length * std::sin(angle))};
  }
  static const std::vector<int> steps = {1, 2, 3, 5, 8, 10, 10, 15, 25, 40};
  return {line("drag", {a.x, a.y, b.x, b.y, static_cast<double>(oneOf(steps))})};
}

// A drag with pauses of several frames between its moves, or with no frame at all between
// them and the lift.
Move RandomMoves::slowDrag(const SceneView& view, bool calm) {
  const engine::Vec2 a = point(view, calm), b = point(view, calm);
  const bool frameless = chance(0.3);
  const int n = uniform(1, 12);
  Move m = {line("down", {a.x, a.y})};
  for (int i = 1; i <= n; ++i) {
    const float k = static_cast<float>(i) / static_cast<float>(n);
    m.push_back(line("move", {a.x + (b.x - a.x) * k, a.y + (b.y - a.y) * k}));
    if (!frameless) m.push_back(line("frames", {static_cast<double>(uniform(1, 12))}));
  }
  m.push_back(line("up", {b.x, b.y}));
  return m;
}

// Two fingers down one after the other, moving in turns, lifted (or one cancelled) in
// either order.
Move RandomMoves::twoFingers(const SceneView& view, bool calm) {
  static const std::vector<std::pair<int, int>> ids = {{0, 1}, {0, 1}, {1, 0}, {0, 2}, {3, 1}};
  const auto [first_id, second_id] = oneOf(ids);
  const double id[2] = {static_cast<double>(first_id), static_cast<double>(second_id)};
  engine::Vec2 p[2] = {point(view, calm), point(view, calm)};
  const engine::Vec2 to[2] = {point(view, calm), point(view, calm)};
  Move m = {line("down", {p[0].x, p[0].y, id[0]})};
  if (chance(0.5)) m.push_back("frames 1");
  m.push_back(line("down", {p[1].x, p[1].y, id[1]}));
  const int n = uniform(1, 8);
  for (int i = 1; i <= n; ++i) {
    const float k = static_cast<float>(i) / static_cast<float>(n);
    for (int f = 0; f < 2; ++f) {
      const engine::Vec2 q = {p[f].x + (to[f].x - p[f].x) * k, p[f].y + (to[f].y - p[f].y) * k};
      if (chance(0.8)) m.push_back(line("move", {q.x, q.y, id[f]}));
    }
    m.push_back("frames 1");
  }
  const int first = uniform(0, 1);
  for (int f : {first, 1 - first}) {
    const char* end = chance(0.15) ? "cancel" : "up";
    m.push_back(line(end, {to[f].x, to[f].y, id[f]}));
    if (chance(0.5)) m.push_back("frames 1");
  }
  return m;
}

// A touch the system takes away: down, maybe a few moves, then cancelled.
Move RandomMoves::cancelled(const SceneView& view, bool calm) {
  const engine::Vec2 a = point(view, calm), b = point(view, calm);
  Move m = {line("down", {a.x, a.y})};
  const int n = uniform(0, 5);
  for (int i = 1; i <= n; ++i) {
    const float k = static_cast<float>(i) / static_cast<float>(n);
    m.push_back(line("move", {a.x + (b.x - a.x) * k, a.y + (b.y - a.y) * k}));
    m.push_back("frames 1");
  }
  m.push_back(line("cancel", {n ? b.x : a.x, n ? b.y : a.y}));
  return m;
}

Move RandomMoves::longPress(const SceneView& view, bool calm) {
  const engine::Vec2 p = point(view, calm);
  return {line("down", {p.x, p.y}), line("wait", {real(0.3, 3)}), line("up", {p.x, p.y})};
}

// Several events between the same two frames: taps anywhere, the back key, the host's calls.
Move RandomMoves::burst(const SceneView& view, bool calm) {
  Move m;
  const int n = uniform(2, 4);
  for (int i = 0; i < n; ++i) {
    switch (uniform(0, 5)) {
      case 0:
        if (!calm) {
          m.push_back("back");
          break;
        }
        [[fallthrough]];
      case 1:
        m.push_back(viewScale().front());
        break;
      case 2:
        m.push_back(adNotice().front());
        break;
      default: {
        const engine::Vec2 p = point(view, calm);
        m.push_back(line("tap", {p.x, p.y}));
      }
    }
  }
  m.push_back("frames 1");
  return m;
}

// Sizes a phone or a tablet might give, in either orientation, or any size in between.
Move RandomMoves::surface() {
  static const std::vector<std::pair<int, int>> sizes = {
      {768, 1024},  {576, 768}, {480, 800},  {720, 1280}, {1080, 1920},
      {1536, 2048}, {320, 480}, {1024, 768}, {800, 480},  {600, 1024}};
  const auto [w, h] =
      chance(0.8) ? oneOf(sizes) : std::pair<int, int>{uniform(120, 2000), uniform(120, 2000)};
  return {line("surface", {static_cast<double>(w), static_cast<double>(h)})};
}

// The host's view-scale call with plain percentages and with texts a host should never send.
Move RandomMoves::viewScale() {
  static const std::vector<std::string> texts = {"90",
                                                 "100",
                                                 "50",
                                                 "75.5",
                                                 "0",
                                                 "-30",
                                                 "150",
                                                 "1",
                                                 "99.99",
                                                 "abc",
                                                 "",
                                                 "12abc",
                                                 "1e9",
                                                 "-1e9",
                                                 "nan",
                                                 "inf",
                                                 "-inf",
                                                 "0x20",
                                                 "  80",
                                                 "9999999999999999999999",
                                                 "-0",
                                                 "1e-40",
                                                 "\xef\xbc\x99\xef\xbc\x90"};
  return {"host ScaleMyView " + oneOf(texts)};
}

Move RandomMoves::adNotice() {
  return {chance(0.5) ? "host isAdColonyAdAvailable" : "host AdColonyVideoShown"};
}

// Mostly a frame or a few, often a moment, sometimes a long while.
Move RandomMoves::wait() {
  const int kind = uniform(0, 9);
  if (kind < 5) return {line("frames", {static_cast<double>(uniform(1, 6))})};
  if (kind < 9) return {line("wait", {real(0.1, 2)})};
  return {line("wait", {real(2, 8)})};
}
