cmake_minimum_required(VERSION 3.21)
# Checks that the engine knows no game code and stands in its line of layers (see
# CMakeLists.txt beside this file): no engine file names game code, and a copy of the engine
# alone is configured in WORK/build. With BUILD=ON it also builds that copy (ORVANE_JOBS jobs,
# default one per core); otherwise the caller builds it. With LAYERS=ON it then configures and
# builds the copy one layer at a time, from the lowest up (each build compiles only what the
# layers below did not), and leaves it configured whole.
# Variables: SOURCE (the repository), WORK (a folder of its own), GENERATOR, CXX, CC,
# JNI_INCLUDE, JNI_MD_INCLUDE, WERROR, BUILD, LAYERS.
include("${CMAKE_CURRENT_LIST_DIR}/engine_copy.cmake")

# 1. No engine file includes a game folder or names the game library, and none names the
# game's identifiers anywhere, comments included: the classes and namespaces of the game
# folders and what their headers declare extern (all of them that are identifiers rather
# than plain words, which engine code may well use: `music`, `temp`), and the names of the
# game's host calls.
set(game_names burgerscene AndroidJNI ScaleMyView AdColony OvoPromotion)
file(GLOB game_headers "${SOURCE}/app/*.h" "${SOURCE}/scenes/*.h" "${SOURCE}/widgets/*.h"
     "${SOURCE}/bridge/*.h")
foreach(header IN LISTS game_headers)
  # Definitions only: a game header may declare an engine class ahead.
  file(STRINGS "${header}" declared REGEX "^(class|namespace) [A-Za-z_0-9]+[^;]*$|^extern [^;(]+;")
  foreach(line IN LISTS declared)
    string(REGEX REPLACE "^(class|namespace) ([A-Za-z_0-9]+).*$" "\\2" name "${line}")
    string(REGEX REPLACE "^extern [^;]*[^A-Za-z_0-9]([A-Za-z_0-9]+);.*$" "\\1" name "${name}")
    if(name MATCHES "[A-Z0-9_]")
      list(APPEND game_names "${name}")
    endif()
  endforeach()
endforeach()
list(REMOVE_DUPLICATES game_names)
list(LENGTH game_names count)
if(count LESS 20)
  message(FATAL_ERROR "only ${count} game names found in the game folders of ${SOURCE}")
endif()
list(JOIN game_names "|" names)

file(GLOB_RECURSE engine_files "${SOURCE}/engine/*")
set(named "")
foreach(f IN LISTS engine_files)
  file(STRINGS "${f}" hits REGEX "#include \"(app|kit|globals|scenes|bridge|widgets)/|orvane_game|${names}")
  foreach(h IN LISTS hits)
    file(RELATIVE_PATH rel "${SOURCE}" "${f}")
    string(APPEND named "\n  ${rel}: ${h}")
  endforeach()
endforeach()
if(named)
  message(FATAL_ERROR "engine files name game code:${named}")
endif()

# 2. Only engine/ and the build files are copied, so an include of game code cannot even be
# found.
orvane_copy_engine("${SOURCE}" "${WORK}/src")

# 3. Configured once; again only when these settings change (the build itself configures
# again when a copied build file changes).
set(args -S "${WORK}/src" -B "${WORK}/build" -G "${GENERATOR}" -DCMAKE_CXX_COMPILER=${CXX}
         -DCMAKE_C_COMPILER=${CC}
         # Only whether it builds matters: no optimisation, no debug information.
         -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-O0 -DCMAKE_C_FLAGS_DEBUG=-O0
         -DORVANE_GAME=OFF -DORVANE_WERROR=${WERROR} -DORVANE_SANITIZE=OFF
         -DJNI_INCLUDE=${JNI_INCLUDE} -DJNI_MD_INCLUDE=${JNI_MD_INCLUDE})
set(stamp "${WORK}/configured-with.txt")
function(configure up_to)
  set(last "")
  if(EXISTS "${stamp}" AND EXISTS "${WORK}/build/CMakeCache.txt")
    file(READ "${stamp}" last)
  endif()
  set(wanted ${args} -DORVANE_ENGINE_UP_TO=${up_to})
  if(NOT last STREQUAL "${wanted}")
    file(REMOVE "${stamp}")
    orvane_run("engine up to ${up_to}: configure" "${CMAKE_COMMAND}" ${wanted} --log-level=WARNING)
    file(WRITE "${stamp}" "${wanted}")
  endif()
endfunction()

set(jobs "$ENV{ORVANE_JOBS}")
if(NOT jobs)
  cmake_host_system_information(RESULT jobs QUERY NUMBER_OF_LOGICAL_CORES)
endif()

# 4. The engine alone builds; then each layer builds on those below it alone.
if(LAYERS)
  include("${WORK}/src/cmake/engine_layers.cmake")
  foreach(layer IN LISTS ORVANE_ENGINE_LAYERS)
    separate_arguments(modules UNIX_COMMAND "${layer}")
    list(GET modules 0 first)
    configure(${first})
    orvane_run("engine up to ${layer}: build" "${CMAKE_COMMAND}" --build "${WORK}/build" -j ${jobs})
    message(STATUS "engine alone: built up to ${layer}, on the layers below alone")
  endforeach()
endif()
configure(platform)
if(BUILD)
  orvane_run("engine alone: build" "${CMAKE_COMMAND}" --build "${WORK}/build" -j ${jobs})
  message(STATUS "engine alone: configured and built without game code")
endif()
