#pragma once

// Where the mixing scene stands its pictures, in design units (768 x 1024, y up; a sprite's
// position is its centre). The scene places its sprites here and the asset step draws each
// picture in screen space, cut out at the same place, so that the food lines up with the
// bowl, the whisk dips into it and the pours land in its opening. Plain numbers, so that both
// can include it.
namespace burgerscene2_layout {

struct Point {
  float x, y;
};

inline constexpr Point kBowl{480, 220};
inline constexpr Point kFood{480, 200};  // the bowl's contents
inline constexpr Point kMixerBase{563, 330};
inline constexpr Point kMixerHead{570, 330};
inline constexpr Point kLight{650, 180};
inline constexpr Point kSwitch{685, 180};
// Where a dragged ingredient is left beside the bowl, and pours from.
inline constexpr Point kMinceBowlPour{320, 300};
inline constexpr Point kEggDishPour{330, 300};
inline constexpr Point kSyrupPour{320, 325};
inline constexpr Point kShakerPour{345, 325};  // the pepper and the salt

}  // namespace burgerscene2_layout
