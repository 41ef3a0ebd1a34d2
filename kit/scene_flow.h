#pragma once

#include "engine/runtime/transition.h"

// The order of the scenes, as the scenes see it: where each one goes next, named by step, so
// that no scene names another. The splash opens the main menu, the menu's start sign opens
// step 1, each step moves on to the next through a move-in transition, and step 4's reset
// opens a fresh step 4 at once. Which scene each move builds is the shell's, which knows
// every scene and installs the moves when the game launches; before that each call logs one line
// and does nothing. Every move builds a new scene object; the running scene is replaced at the
// start of the next frame.

// How the step after each of steps 1, 2 and 3 comes in over it.
struct StepMove {
  engine::TransitionMoveIn::From from;
  float seconds;
};
inline constexpr StepMove kStepMoves[] = {{engine::TransitionMoveIn::From::Left, 1.0f},
                                          {engine::TransitionMoveIn::From::Right, 0.8f},
                                          {engine::TransitionMoveIn::From::Right, 1.0f}};

struct SceneFlow {
  void (*open_main_menu)() = nullptr;
  void (*open_step)(int step) = nullptr;
  void (*move_on_from)(int step) = nullptr;
};

// Installs the moves for every call below from then on.
void installSceneFlow(const SceneFlow& flow);

// A new main menu, at once (the splash's play sign).
void openMainMenu();
// A new scene of step `step` (1 to 4), at once (the menu's start sign, step 4's reset).
void openStep(int step);
// The step after `step` (1 to 3) slides in over it as kStepMoves gives.
void moveOnFrom(int step);
