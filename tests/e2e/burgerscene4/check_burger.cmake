# Checks the trace of steps 1 to 3 and burger.script (cmake -DTRACE=<file> -P
# check_burger.cmake). One pass over the lines from "scene: burgerscene4" on: each dump must
# show its stage's nodes, the bite sound only where bites were taken; then the main menu comes
# once. Without a drawing context there is no picture to save: one line says so, and the
# eating view plays on.

cmake_minimum_required(VERSION 3.20)
include(${CMAKE_CURRENT_LIST_DIR}/../dump_checks.cmake)

set(bite "audio: effect stop all" "audio: effect play bitesound.mp3 loop=0"
    "audio: effect volume 100")

# Per stage: "name:field=value" node checks (x and y rounded; "park" is 20000) and, where
# bites were taken, the sounds.
set(stage0_nodes "backdrop:texture=bg1.png" "slide_items:x=0" "slide_items:y=60"
    "display_burgeritems:y=20000" "slide_display_decoration:y=20000" "strip_bar:x=383"
    "strip_bar:y=870" "bun_top:x=park" "close_button:x=park" "instruction:visible=true")
set(stage1_nodes "tikki_pieces0:x=370" "tikki_pieces0:y=310" "instruction:visible=false")
set(stage2_nodes "display_burgeritems:x=0" "display_burgeritems:y=60"
    "display_burgeritems:visible=true" "slide_items:visible=false" "strip_bar:x=park"
    "second_bar:x=383" "second_bar:y=850" "close_button:x=737" "close_button:y=770")
set(stage3_nodes "bun_top:x=370" "bun_top:y=360" "bun_top:texture=burger2.png")
set(stage4_nodes "slide_items:visible=true" "display_burgeritems:visible=false"
    "strip_bar:x=383" "strip_bar:y=850" "close_button:x=park")
set(stage5_nodes "slide_display_decoration:x=0" "slide_display_decoration:y=190"
    "decor1:x=35" "decor1:y=282" "close_button:x=737")
set(stage6_nodes "sauce_bottle:x=300" "sauce_bottle:y=490" "sauce_bottle:actions=1"
    "sauce_item:visible=false" "bun_top:x=park")
set(stage7_nodes "sauce_pieces0:x=350" "sauce_pieces0:y=310" "sauce_bottle:x=park"
    "sauce_item:visible=true" "sauce_item:enabled=true")
set(stage8_nodes "backdrop:texture=bg3.png")
set(stage9_nodes "snapshot:texture=screenshot.png" "snapshot:z=3" "rendertex:x=384"
    "rendertex:z=5" "snap_background:texture=bg3.png" "snap_background:z=4"
    "snap_plate:x=370" "snap_decor1:x=35" "snap_decor1:y=282" "snap_decor4:x=park"
    "eat_label:text=Tap to eat " "eat_label:y=1090" "home_menu:visible=true"
    "done_menu:visible=false" "sound_menu:visible=false" "slide_items:visible=false"
    "decor1:x=park" "decor5:x=2000" "instruction:x=park")
set(stage10_nodes "bite:x=0" "bite:y=0")
set(stage10_sounds ${bite} ${bite})
set(last_stage 10)

function(check_stage json stage sounds)
  set(want "${stage${stage}_sounds}")
  if(want AND NOT "${sounds}" STREQUAL "${want}")
    message(FATAL_ERROR "stage ${stage}: sounds '${sounds}', expected '${want}'")
  endif()
  if(NOT want AND "${sounds}" MATCHES "bitesound")
    message(FATAL_ERROR "stage ${stage}: a bite sound before any bite")
  endif()
  foreach(check IN LISTS stage${stage}_nodes)
    check_node("${json}" ${stage} "${check}")
  endforeach()
endfunction()

check_step_trace("${TRACE}" burgerscene4 HelloWorld ${last_stage})

# The lines of step 4 outside the dumps.
file(STRINGS "${TRACE}" lines)
set(in_step FALSE)
set(counts_screenshot 0)
set(counts_draw 0)
set(counts_ad 0)
foreach(line IN LISTS lines)
  if(line STREQUAL "scene: burgerscene4")
    set(in_step TRUE)
  elseif(NOT in_step OR line MATCHES "^dump: ")
    continue()
  elseif(line MATCHES "screenshot\\.png")
    math(EXPR counts_screenshot "${counts_screenshot} + 1")
    if(NOT line MATCHES "^log: cannot write picture .*screenshot\\.png")
      message(FATAL_ERROR "unexpected line '${line}'")
    endif()
  elseif(line STREQUAL "log: in draw texture")
    math(EXPR counts_draw "${counts_draw} + 1")
  elseif(line STREQUAL "host: showInterstitialAd")
    math(EXPR counts_ad "${counts_ad} + 1")
  endif()
endforeach()
if(NOT counts_screenshot EQUAL 1)
  message(FATAL_ERROR "${counts_screenshot} lines about screenshot.png, expected one")
endif()
# Two bites: each touch down and each touch up stamps the mark.
if(NOT counts_draw EQUAL 4)
  message(FATAL_ERROR "${counts_draw} stamps, expected 4")
endif()
if(NOT counts_ad EQUAL 1)
  message(FATAL_ERROR "${counts_ad} full-screen ads asked for, expected one at done")
endif()
message(STATUS "burger: stacked, sauced, closed, decorated, saved without drawing, eaten")
