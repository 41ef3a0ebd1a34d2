#pragma once

// Where the stove scene stands its pictures, in design units (768 x 1024, y up; a sprite's
// position is its centre). The scene places its sprites here and the asset step draws the
// stove's pictures around the same places, so that the pan sits on its burner, the flames
// ring the pan, the knob sits on its dial and the food lies in the pan and on the plate.
// Plain numbers, so that both can include it.
namespace burgerscene3_layout {

struct Point {
  float x, y;
};

inline constexpr Point kStove{395, 410};
inline constexpr Point kKnob{659, 170};
inline constexpr Point kPan{405, 340};
inline constexpr Point kFlame{400, 445};
inline constexpr Point kSizzle{420, 415};
inline constexpr Point kPlate{520, 888};
// Patty n and onion piece n sit at place n of the plate.
inline constexpr Point kPlatePlaces[3] = {{420, 873}, {530, 873}, {641, 873}};
inline constexpr Point kFriedPattyInPan{425, 411};
// Where onion piece n lies in the pan.
inline constexpr Point kOnionsInPan[3] = {{340, 490}, {490, 490}, {410, 350}};

}  // namespace burgerscene3_layout
