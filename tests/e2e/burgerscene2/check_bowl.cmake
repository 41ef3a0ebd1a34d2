# Checks the trace of step 1 and bowl.script (cmake -DTRACE=<file> -P check_bowl.cmake).
# One pass over the lines from "scene: burgerscene2" on: the sound lines between two dumps
# must be exactly those of the stage the second dump ends, and each dump must show the stage's
# text and nodes (the item where it was dropped, the bowl's contents made visible and the used
# item parked after a pour, the mixer's pictures and switch). After the last stage step 3 runs,
# once.

cmake_minimum_required(VERSION 3.20)

set(click "audio: effect play click.mp3 loop=0")
set(loud "audio: effect volume 100")
set(stop "audio: effect stop all")
set(syrup "audio: effect play syrup_sound.mp3 loop=1")
set(shaker "audio: effect play salt shaker_sound.mp3 loop=1")
set(mixer "audio: effect play mixer-sound.mp3 loop=1")
set(music_low "audio: music volume 10")
set(pour_text "Tap to add it into bowl")

# Per stage (the dump that ends it): its sound lines, its text ("-" for a hidden line) and
# the checks of its nodes: "name:field=value" (x and y rounded; a value "park" is 20000).
set(stage0_text "Drag the bowl filled with \n mined chicken")
set(stage0_nodes "mince_bowl:texture=bowl1.png" "mince_bowl:x=155" "mince_bowl:y=163"
    "egg_dish:x=park" "food_mince:visible=false" "switch_menu:enabled=false"
    "mixer_light:texture=red.png")

set(stage1_sounds "${click}" "${loud}")
set(stage1_text "${pour_text}")
set(stage1_nodes "mince_bowl:x=320" "mince_bowl:y=300" "mince_bowl:texture=bowl1.png")

set(stage2_sounds "${click}" "${loud}" "${stop}" "${music_low}" "${syrup}" "${loud}" "${stop}")
set(stage2_text "Drag the dish with egg")
set(stage2_nodes "mince_bowl:x=park" "mince_bowl:texture=bowl10.png" "food_mince:visible=true"
    "food_mince:sx=1" "food_egg:visible=false" "egg_dish:x=155" "egg_dish:y=163")

set(stage3_sounds "${click}" "${loud}")
set(stage3_text "${pour_text}")
set(stage3_nodes "egg_dish:x=330" "egg_dish:y=300")

set(stage4_sounds "${click}" "${loud}")
set(stage4_text "Drag the syrup bottle")
set(stage4_nodes "egg_dish:x=park" "egg_dish:texture=egg5.png" "food_mince:visible=true"
    "food_egg:visible=true" "food_syrup:visible=false" "syrup_bottle:x=155"
    "syrup_bottle:y=163")

set(stage5_sounds "${click}" "${loud}")
set(stage5_text "Tap to pour")
set(stage5_nodes "syrup_bottle:x=320" "syrup_bottle:y=325")

set(stage6_sounds "${click}" "${loud}" "${stop}" "${music_low}" "${syrup}" "${loud}" "${stop}")
set(stage6_text "Drag pepper bottle")
set(stage6_nodes "syrup_bottle:x=park" "syrup_bottle:texture=syrup11.png"
    "food_syrup:visible=true" "pepper_dots:visible=false" "pepper_bottle:x=155"
    "pepper_bottle:y=163")

set(stage7_sounds "${click}" "${loud}")
set(stage7_text "Tap to pour")
set(stage7_nodes "pepper_bottle:x=345" "pepper_bottle:y=325")

set(stage8_sounds "${click}" "${loud}" "${stop}" "${shaker}" "${loud}" "${stop}")
set(stage8_text "Drag the salt bottle")
set(stage8_nodes "pepper_bottle:x=park" "pepper_bottle:texture=brownsalt6.png"
    "pepper_dots:visible=true" "salt_bottle:x=160" "salt_bottle:y=163")

set(stage9_sounds "${click}" "${loud}")
set(stage9_text "Tap to pour")
set(stage9_nodes "salt_bottle:x=345" "salt_bottle:y=325")

set(stage10_sounds "${click}" "${loud}" "${stop}" "${shaker}" "${loud}" "${stop}"
    "audio: effect volume 0")
set(stage10_text "Tap on the mixture")
set(stage10_nodes "salt_bottle:x=park" "salt_bottle:texture=whitesalt6.png" "arrow:x=620"
    "arrow:y=615" "mixer_head:texture=mixerup.png" "switch_menu:enabled=false")

set(stage11_sounds)
set(stage11_text "switch on the mixture")
set(stage11_nodes "mixer_head:texture=mixer2.png" "switch_menu:enabled=true" "arrow:x=691")

set(stage12_sounds "${stop}" "${mixer}" "${loud}" "${stop}" "${mixer}" "${loud}")
set(stage12_text "-")
set(stage12_nodes "switch_item:normal=on.png" "mixer_light:texture=green.png"
    "switch_menu:enabled=false" "food_mixture:visible=true" "food_syrup:visible=false"
    "pepper_dots:visible=false" "food_mince:visible=true" "food_egg:visible=true"
    "mixer_head:actions=1" "food_mixture:actions=1" "arrow:x=park")

set(stage13_sounds)
set(stage13_text "switch off the mixture")
set(stage13_nodes "switch_menu:enabled=true" "mixer_head:actions=1" "arrow:x=691")

set(stage14_sounds "${stop}")
set(stage14_text "switch off the mixture")
set(stage14_nodes "switch_item:normal=off.png" "mixer_light:texture=red.png"
    "mixer_head:actions=0" "food_mixture:actions=0")

set(last_stage 14)

include(${CMAKE_CURRENT_LIST_DIR}/../dump_checks.cmake)

function(check_stage json stage sounds)
  if(NOT "${sounds}" STREQUAL "${stage${stage}_sounds}")
    message(FATAL_ERROR "stage ${stage} (before '${stage${stage}_text}'): sounds\n  "
                        "${sounds}\nexpected\n  ${stage${stage}_sounds}")
  endif()
  find_node("${json}" instruction label)
  string(JSON text GET "${label}" text)
  string(JSON shown GET "${label}" visible)
  if(stage${stage}_text STREQUAL "-")
    if(shown)
      message(FATAL_ERROR "stage ${stage}: the text '${text}' shows, expected it hidden")
    endif()
  elseif(NOT shown OR NOT text STREQUAL stage${stage}_text)
    message(FATAL_ERROR "stage ${stage}: text '${text}' (shown: ${shown}), "
                        "expected '${stage${stage}_text}'")
  endif()
  foreach(check IN LISTS stage${stage}_nodes)
    check_node("${json}" ${stage} "${check}")
  endforeach()
endfunction()

check_step_trace("${TRACE}" burgerscene2 burgerscene3 ${last_stage})
message(STATUS "bowl: five ingredients in the bowl, the mixer on and off, then step 3")
