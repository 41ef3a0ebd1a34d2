#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "engine/platform/harness/harness.h"
#include "tests/monkey/game_checks.h"
#include "tests/monkey/moves.h"
#include "tests/monkey/nudges.h"
#include "tests/monkey/scene_view.h"

struct MonkeyOptions {
  uint32_t seed = 1;
  // Off: no random moves at all, only each scene's path from its first frame.
  bool random_moves = true;
  // Game seconds of random play in a visit of a step before the path is taken, drawn
  // between these (the splash and the menu get a few seconds).
  double step_play_from = 15, step_play_to = 60;
  // Game seconds of play before the memory levels are taken (the caches warm up first).
  double warm_up = 180;
  // With a drawing harness: draw the screen whenever this many frames have passed (0: never).
  int draw_every_frames = 0;
  // The harness draws the in-game message box over the scene (as a window does): it takes
  // every touch while it is up, so the player presses its OK when a message came.
  bool message_box = false;
  // Every move is also written to this file as a runner script (none when empty), so that a
  // run can be replayed by `orvane --headless --script FILE`.
  std::string record;
};

// The time the player spent in one scene class and how it got on there.
struct SceneTime {
  double seconds = 0;  // game time
  int visits = 0;
  int nudged = 0;  // visits in which the player turned to the scene's path
  int stuck = 0;   // visits the path could not finish; the player went home
  // The heap in use as the last visit began (the scene before it gone): the same scene
  // opened again should find about the same.
  size_t heap_on_arrival = 0;
};

// A seeded random player of the whole game, in-process through the harness. It plays every
// scene: in each visit it makes random moves (RandomMoves) for a while (in some visits also
// the moves that leave the scene, the back key and the home button); once it has stayed
// long without leaving, it follows the scene's path (Nudges) with a calm random move now and
// then, until the scene moves on; if even the path cannot finish (the state went somewhere
// the path does not know), it goes home and starts a new round. Every move is checked
// (GameChecks); the seed and the last moves, as runner script lines, replay a fault. The game
// is started by the player.
class Monkey {
 public:
  Monkey(engine::platform::Harness& h, MonkeyOptions options, CheckLimits limits);
  ~Monkey();

  // Plays on for `seconds` of game time; the first fault found, "" when none.
  std::string play(double seconds);

  double gameSeconds() const { return game_seconds_; }
  // Also read by a watchdog on another thread.
  int moves() const { return moves_.load(); }
  const std::map<std::string, SceneTime>& scenes() const { return scenes_; }
  const GameChecks& checks() const { return checks_; }
  // Where the paths could not finish: the scene, the time and its instruction line.
  const std::vector<std::string>& stuck() const { return stuck_; }
  // The seed, how to replay it and the last moves: what a fault report needs.
  std::string replay() const;

 private:
  Move choose(const SceneView& view);
  std::string playMove(const Move& move);
  void arrive(const std::string& scene_class);
  void count(unsigned long frames_before);

  engine::platform::Harness& h_;
  MonkeyOptions options_;
  std::mt19937 rng_;
  RandomMoves random_;
  Nudges nudges_;
  GameChecks checks_;
  std::ofstream record_;

  bool started_ = false;
  bool paused_ = false;
  double game_seconds_ = 0;
  std::atomic<int> moves_ = 0;
  int frames_since_draw_ = 0;
  std::deque<std::string> last_lines_;
  std::map<std::string, SceneTime> scenes_;
  std::vector<std::string> stuck_;

  // The visit of the scene that runs.
  std::string scene_;
  double visit_seconds_ = 0;
  double random_budget_ = 0;  // game seconds of random play before the path
  bool wild_ = false;         // random moves may leave the scene
  bool nudging_ = false;
  bool leaving_ = false;  // the path could not finish: going home
  int messages_ = 0;      // message boxes asked for and not yet pressed away
};

// The seed of a run: ORVANE_MONKEY_SEED when set, else `fallback`.
uint32_t monkeySeed(uint32_t fallback);
