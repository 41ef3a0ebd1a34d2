#pragma once

namespace app {

// The order of the scenes, made here where every scene is known: installs the scenes' moves
// (kit/scene_flow.h) and the game scenes' way home (a fresh main menu, at once). Called
// when the game launches, before the first scene runs.
void installSceneMoves();

}  // namespace app
