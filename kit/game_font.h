#pragma once

// The font of every text of the game (the asset step installs it under this name); the
// platform draws its own text, such as the message box, in it too.
inline constexpr const char* kGameFont = "CooperBlackStd";
