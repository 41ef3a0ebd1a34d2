#pragma once

#include <string_view>

// The spoken instructions: every text that a scene puts on its instruction line or in a
// refusal's message box, the words said for it, and the voice file that says them. The asset
// step speaks `spoken` into `file`; the game looks a text up as the scene sets it. Both sides
// include only this header, so neither depends on the other.
//
// `spoken` is what a parent would read aloud to a child: the line's words without its odd
// spacing and typos ("mined chicken" is minced; the "mixture" that is tapped and switched is
// the mixer), with the small words a reader adds ("the pan"). A file lasts at most 4 s, so
// the long refusal, which a child's pace cannot fit in that, keeps only what the child must
// do ("to get your burger ready" goes).
namespace content {

struct VoiceLine {
  std::string_view text;    // exactly as the scene sets it, spaces and line breaks included
  std::string_view spoken;  // the words the voice says
  std::string_view file;    // relative to the asset folder
};

// One entry per distinct text; a text set by two scenes ("Tap to pour") has one file.
inline constexpr VoiceLine kVoiceLines[] = {
    // Slicing.
    {"Slice the cucumber ", "Slice the cucumber.", "voice/slice_the_cucumber.mp3"},
    {"slice the tomato", "Slice the tomato.", "voice/slice_the_tomato.mp3"},
    {"slice the onion", "Slice the onion.", "voice/slice_the_onion.mp3"},
    {"slice the cheese", "Slice the cheese.", "voice/slice_the_cheese.mp3"},
    // Mixing.
    {"Drag the bowl filled with \n mined chicken", "Drag the bowl filled with minced chicken.",
     "voice/drag_the_bowl.mp3"},
    {"Tap to add it into bowl", "Tap to add it into the bowl.", "voice/tap_to_add_it.mp3"},
    {"Drag the dish with egg", "Drag the dish with the egg.", "voice/drag_the_dish.mp3"},
    {"Drag the syrup bottle", "Drag the syrup bottle.", "voice/drag_the_syrup_bottle.mp3"},
    {"Drag pepper bottle", "Drag the pepper bottle.", "voice/drag_the_pepper_bottle.mp3"},
    {"Drag the salt bottle", "Drag the salt bottle.", "voice/drag_the_salt_bottle.mp3"},
    {"Tap to pour", "Tap to pour.", "voice/tap_to_pour.mp3"},
    {"Tap on the mixture", "Tap on the mixer.", "voice/tap_on_the_mixer.mp3"},
    {"switch on the mixture", "Switch on the mixer.", "voice/switch_on_the_mixer.mp3"},
    {"switch off the mixture", "Switch off the mixer.", "voice/switch_off_the_mixer.mp3"},
    // Frying.
    {"Switch on the stove", "Switch on the stove.", "voice/switch_on_the_stove.mp3"},
    {"Drag the patty into the pan", "Drag the patty into the pan.", "voice/drag_the_patty.mp3"},
    {"Tap on the salt bottle", "Tap on the salt bottle.", "voice/tap_on_the_salt_bottle.mp3"},
    {"Tap on the pepper bottle", "Tap on the pepper bottle.", "voice/tap_on_the_pepper_bottle.mp3"},
    {"Drag patty back \n to the container", "Drag the patty back to the container.",
     "voice/drag_the_patty_back.mp3"},
    {"Drag onion pieces into pan", "Drag the onion pieces into the pan.",
     "voice/drag_the_onion_pieces.mp3"},
    {"Drag onion pieces back \n to the container", "Drag the onion pieces back to the container.",
     "voice/drag_the_onion_pieces_back.mp3"},
    {"Switch off the stove", "Switch off the stove.", "voice/switch_off_the_stove.mp3"},
    // Assembly, and its two refusals.
    {"Tap on any options available on the \n  above scroll to decorate your burger!",
     "Tap on any options available on the scroll above to decorate your burger!",
     "voice/decorate_your_burger.mp3"},
    {" You can't put any items now!", "You can't put any items now!", "voice/no_more_items.mp3"},
    {"You can't put any items now, please put a burger bun on it to get your burger ready!",
     "You can't put any items now. Please put a burger bun on it!", "voice/put_a_bun_on_it.mp3"},
};

// The voice file of a text exactly as a scene sets it; empty for a text without one.
constexpr std::string_view voiceFileFor(std::string_view text) {
  for (const VoiceLine& line : kVoiceLines)
    if (line.text == text) return line.file;
  return {};
}

}  // namespace content
