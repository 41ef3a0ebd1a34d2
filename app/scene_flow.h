#pragma once

// The order of the scenes, in one place, so that no scene names another: the splash opens the
// main menu, the menu's start sign opens step 1, each step moves on to the next through a
// move-in transition, and the home button, the back key and step 4's reset open a fresh scene
// at once. Every call builds a new scene object; the running scene is replaced at the start of
// the next frame.

// A new main menu, at once (splash, home button, back key).
void openMainMenu();
// A new scene of step `step` (1 to 4), at once (the menu's start sign, step 4's reset).
void openStep(int step);
// The step after `step` (1 to 3) slides in over it: step 2 from the left in 1.0 s, step 3
// from the right in 0.8 s, step 4 from the right in 1.0 s.
void moveOnFrom(int step);
