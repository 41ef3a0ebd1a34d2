# Checks the trace of steps 1 and 2 and stove.script (cmake -DTRACE=<file> -P check_stove.cmake).
# One pass over the lines from "scene: burgerscene3" on. The sound lines between two dumps
# must be those of the stage the second dump ends: none, the frying sound started looping
# ("fry"), or only the sound stopped and muted as fried food leaves the pan ("out"). Each dump
# must show the stage's text and nodes; the first stage holds for every dump before the knob is
# turned. After the last stage step 4 runs, once.

cmake_minimum_required(VERSION 3.20)
include(${CMAKE_CURRENT_LIST_DIR}/../dump_checks.cmake)

set(fry "audio: effect play fry.mp3 loop=1")
set(loud "audio: effect volume 100")
set(stop "audio: effect stop all")
set(mute "audio: effect volume 0")
set(pour_text "Tap to pour")
set(plate_x 420 530 641)
set(plate_y 873)

# Per stage: its text, its sounds (empty, fry or out) and "name:field=value" node checks (x,
# y and rot rounded; "park" is 20000).
set(stage0_text "Switch on the stove")
set(stage0_nodes "flame:x=park" "small_tikki1:x=420" "small_tikki1:y=873"
    "small_tikki1:texture=tikki_small1.png" "salt_bottle:x=60" "pepper_bottle:x=240"
    "stove_button:enabled=true" "arrow:x=650")
set(stage1_text "Drag the patty into the pan")
set(stage1_nodes "flame:x=400" "flame:y=445" "flame:actions=1" "stove_button:enabled=false"
    "stove_button:rot=90")

foreach(n 1 2 3)
  math(EXPR b "2 + 6 * (${n} - 1)")
  math(EXPR i "${n} - 1")
  list(GET plate_x ${i} px)
  set(stage${b}_text "Tap on the salt bottle")
  set(stage${b}_sounds fry)
  set(stage${b}_nodes "small_tikki${n}:x=park" "big_tikki${n}:x=425" "big_tikki${n}:y=411"
      "big_tikki${n}:texture=tikki_big1.png" "burn:x=420" "burn:y=415")
  math(EXPR s "${b} + 1")
  set(stage${s}_text "${pour_text}")
  set(stage${s}_nodes "salt_bottle:x=288" "salt_bottle:y=515")
  math(EXPR s "${b} + 2")
  set(stage${s}_text "Tap on the pepper bottle")
  set(stage${s}_nodes "big_tikki${n}:texture=tikki_big2.png" "salt_bottle:texture=whitesalt1.png")
  math(EXPR s "${b} + 3")
  set(stage${s}_text "${pour_text}")
  set(stage${s}_nodes "pepper_bottle:x=288" "pepper_bottle:y=515")
  math(EXPR s "${b} + 4")
  set(stage${s}_text "Drag patty back \n to the container")
  set(stage${s}_nodes "big_tikki${n}:texture=tikki_big3.png"
      "pepper_bottle:texture=brownsalt1.png")
  # The patty back: on the plate fried, both bottles home, the sizzle gone.
  math(EXPR s "${b} + 5")
  set(stage${s}_sounds out)
  set(stage${s}_nodes "small_tikki${n}:texture=tikki_small3.png" "big_tikki${n}:x=park"
      "pepper_bottle:x=230" "pepper_bottle:y=820" "salt_bottle:x=60" "salt_bottle:y=820"
      "burn:x=park" "stove_button:enabled=false")
  if(n LESS 3)
    set(stage${s}_text "Drag the patty into the pan")
    list(APPEND stage${s}_nodes "small_tikki${n}:x=${px}" "small_tikki${n}:y=${plate_y}")
  else()
    # The third clears the plate for the onion pieces, which slide in.
    set(stage${s}_text "Drag onion pieces into pan")
    foreach(k 1 2 3)
      math(EXPR j "${k} - 1")
      list(GET plate_x ${j} kx)
      list(APPEND stage${s}_nodes "small_tikki${k}:x=park" "small_onion${k}:x=${kx}"
           "small_onion${k}:y=${plate_y}")
    endforeach()
  endif()
endforeach()

set(stage20_text "Drag onion pieces into pan")
set(stage20_nodes "small_onion1:x=park" "big_onion1:x=340" "big_onion1:y=490")
set(stage21_text "Drag onion pieces into pan")
set(stage21_nodes "small_onion2:x=park" "big_onion2:x=490" "big_onion2:y=490")
set(stage22_text "Tap on the salt bottle")
set(stage22_sounds fry)
set(stage22_nodes "small_onion3:x=park" "big_onion3:x=410" "big_onion3:y=350" "burn:x=420")
set(stage23_text "${pour_text}")
set(stage23_nodes "salt_bottle:x=288" "salt_bottle:y=515")
set(stage24_text "Tap on the pepper bottle")
set(stage24_nodes "big_onion1:texture=onion_big2.png" "big_onion2:texture=onion_big2.png"
    "big_onion3:texture=onion_big2.png")
set(stage25_text "${pour_text}")
set(stage25_nodes "pepper_bottle:x=288" "pepper_bottle:y=515")
set(stage26_text "Drag onion pieces back \n to the container")
set(stage26_nodes "big_onion1:texture=onion_big3.png" "big_onion2:texture=onion_big3.png"
    "big_onion3:texture=onion_big3.png")
# Pieces 1 and 2 stop the sound as they leave the pan, piece 3 takes the sizzle away.
foreach(m 1 2 3)
  math(EXPR s "26 + ${m}")
  math(EXPR j "${m} - 1")
  list(GET plate_x ${j} mx)
  set(stage${s}_text "Drag onion pieces back \n to the container")
  set(stage${s}_nodes "small_onion${m}:x=${mx}" "small_onion${m}:y=${plate_y}"
      "small_onion${m}:texture=onion_small3.png" "big_onion${m}:x=park")
  if(m LESS 3)
    set(stage${s}_sounds out)
    list(APPEND stage${s}_nodes "burn:x=420")
  else()
    list(APPEND stage${s}_nodes "burn:x=park")
  endif()
endforeach()
set(stage29_text "Switch off the stove")
list(APPEND stage29_nodes "stove_button:enabled=true" "arrow:x=650")
set(stage30_text "Switch off the stove")
set(stage30_nodes "flame:x=park" "flame:actions=0" "arrow:x=park")
set(last_stage 30)

function(check_sounds stage sounds)
  set(kind "${stage${stage}_sounds}")
  if(kind STREQUAL "fry")
    if(NOT "${sounds}" STREQUAL "${fry};${loud}")
      message(FATAL_ERROR "stage ${stage}: sounds '${sounds}', expected the frying sound")
    endif()
  elseif(kind STREQUAL "out")
    list(LENGTH sounds count)
    if(count EQUAL 0)
      message(FATAL_ERROR "stage ${stage}: the frying sound was not stopped")
    endif()
    foreach(line IN LISTS sounds)
      if(NOT line STREQUAL stop AND NOT line STREQUAL mute)
        message(FATAL_ERROR "stage ${stage}: '${line}' while fried food leaves the pan")
      endif()
    endforeach()
    list(GET sounds 0 first)
    list(GET sounds 1 second)
    if(NOT first STREQUAL stop OR NOT second STREQUAL mute)
      message(FATAL_ERROR "stage ${stage}: '${first}', '${second}', expected stop, then mute")
    endif()
  elseif(sounds)
    message(FATAL_ERROR "stage ${stage}: unexpected sounds '${sounds}'")
  endif()
endfunction()

function(check_stage json stage sounds)
  check_sounds(${stage} "${sounds}")
  find_node("${json}" instruction label)
  string(JSON text GET "${label}" text)
  if(NOT text STREQUAL stage${stage}_text)
    message(FATAL_ERROR "stage ${stage}: text '${text}', expected '${stage${stage}_text}'")
  endif()
  foreach(check IN LISTS stage${stage}_nodes)
    check_node("${json}" ${stage} "${check}")
  endforeach()
endfunction()

# The stove may be dumped more than once before the knob is turned (step 2's last dump
# already shows it).
function(dump_stage json stage out)
  if(stage EQUAL 1)
    find_node("${json}" instruction label)
    string(JSON text GET "${label}" text)
    if(text STREQUAL stage0_text)
      set(${out} 0 PARENT_SCOPE)
    endif()
  endif()
endfunction()

check_step_trace("${TRACE}" burgerscene3 burgerscene4 ${last_stage})
message(STATUS "stove: three patties and three onion pieces fried and seasoned, then step 4")
