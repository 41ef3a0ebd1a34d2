cmake_minimum_required(VERSION 3.21)
# Checks that the engine knows no game code (see CMakeLists.txt beside this file): no engine
# file names game code, and a copy of the engine alone is configured in WORK/build. With
# BUILD=ON it also builds that copy (ORVANE_JOBS jobs, default one per core); otherwise the
# caller builds it.
# Variables: SOURCE (the repository), WORK (a folder of its own), GENERATOR, CXX, CC,
# JNI_INCLUDE, JNI_MD_INCLUDE, WERROR, BUILD.

# 1. No engine file includes a game folder or names the game library.
file(GLOB_RECURSE engine_files "${SOURCE}/engine/*")
set(named "")
foreach(f IN LISTS engine_files)
  file(STRINGS "${f}" hits REGEX "#include \"(app|kit|globals|scenes|bridge|widgets)/|orvane_game")
  foreach(h IN LISTS hits)
    file(RELATIVE_PATH rel "${SOURCE}" "${f}")
    string(APPEND named "\n  ${rel}: ${h}")
  endforeach()
endforeach()
if(named)
  message(FATAL_ERROR "engine files name game code:${named}")
endif()

# 2. Only engine/ and the build files are copied, so an include of game code cannot even be
# found. The copy keeps the files' times, so builds stay incremental; it starts afresh each
# time so that a file removed from engine/ is gone from the copy too.
set(src "${WORK}/src")
file(REMOVE_RECURSE "${src}")
file(MAKE_DIRECTORY "${src}")
file(COPY "${SOURCE}/CMakeLists.txt" "${SOURCE}/cmake" "${SOURCE}/engine" DESTINATION "${src}")

function(run what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "engine alone: ${what} failed (${rc})\n${out}")
  endif()
endfunction()

# 3. Configured once; again only when these settings change (the build itself configures
# again when a copied build file changes).
set(args -S "${src}" -B "${WORK}/build" -G "${GENERATOR}" -DCMAKE_CXX_COMPILER=${CXX}
         -DCMAKE_C_COMPILER=${CC}
         # Only whether it builds matters: no optimisation, no debug information.
         -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-O0 -DCMAKE_C_FLAGS_DEBUG=-O0
         -DORVANE_GAME=OFF -DORVANE_WERROR=${WERROR} -DORVANE_SANITIZE=OFF
         -DJNI_INCLUDE=${JNI_INCLUDE} -DJNI_MD_INCLUDE=${JNI_MD_INCLUDE})
set(stamp "${WORK}/configured-with.txt")
set(last "")
if(EXISTS "${stamp}" AND EXISTS "${WORK}/build/CMakeCache.txt")
  file(READ "${stamp}" last)
endif()
if(NOT last STREQUAL "${args}")
  file(REMOVE "${stamp}")
  run(configure "${CMAKE_COMMAND}" ${args} --log-level=WARNING)
  file(WRITE "${stamp}" "${args}")
endif()

# 4. The engine alone builds.
if(BUILD)
  set(jobs "$ENV{ORVANE_JOBS}")
  if(NOT jobs)
    cmake_host_system_information(RESULT jobs QUERY NUMBER_OF_LOGICAL_CORES)
  endif()
  run(build "${CMAKE_COMMAND}" --build "${WORK}/build" -j ${jobs})
  message(STATUS "engine alone: configured and built without game code")
endif()
