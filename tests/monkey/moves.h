#pragma once

#include <random>
#include <string>
#include <vector>

#include "engine/core/geometry.h"
#include "tests/monkey/scene_view.h"

// One move of the player: runner script lines, played in one go. Moves are script lines so
// that they run through the runner's own reader and a run's moves read back as a script.
using Move = std::vector<std::string>;

// The random half of the player. Touches aim mostly at what the scene shows (the centres,
// insides and edges of shown nodes' boxes, buttons before pictures; drags from one node to
// another), the rest anywhere on the screen or just off it; besides touches it presses the
// back key, pauses the game, re-creates the surface, asks for view scales and sends the
// video-ad notices, and lets time run.
class RandomMoves {
 public:
  explicit RandomMoves(std::mt19937& rng) : rng_(rng) {}

  // Any move. A calm move leaves the scene where it is: no back key, no home or reset button.
  Move next(const SceneView& view, bool calm);
  // A move for the moment a scene slides in over another: the back key (unless calm), a
  // burst of events between two frames, the game sent away, the surface lost.
  Move duringTransition(const SceneView& view, bool calm);
  // What may happen while the game is in the background: time, the surface, the host's
  // notices, and coming back (`resume`).
  Move whilePaused();

  // Script lines, with the numbers as the runner reads them.
  static std::string line(const char* command, std::initializer_list<double> numbers);

 private:
  // A point a finger would go to: usually on a shown node, sometimes anywhere.
  engine::Vec2 point(const SceneView& view, bool calm);
  engine::Vec2 pointOn(const SeenNode& node);
  const SeenNode* target(const SceneView& view, bool calm);
  engine::Vec2 anywhere();
  bool avoided(const SceneView& view, engine::Vec2 p, bool calm) const;

  Move tap(const SceneView& view, bool calm);
  Move drag(const SceneView& view, bool calm);
  Move slowDrag(const SceneView& view, bool calm);
  Move twoFingers(const SceneView& view, bool calm);
  Move cancelled(const SceneView& view, bool calm);
  Move longPress(const SceneView& view, bool calm);
  Move burst(const SceneView& view, bool calm);
  Move surface();
  Move viewScale();
  Move adNotice();
  Move wait();

  int uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
  double real(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng_); }
  bool chance(double p) { return std::bernoulli_distribution(p)(rng_); }
  template <class T>
  const T& oneOf(const std::vector<T>& v) {
    return v[static_cast<size_t>(uniform(0, static_cast<int>(v.size()) - 1))];
  }

  std::mt19937& rng_;
};
