cmake_minimum_required(VERSION 3.21)
# Checks that the engine knows no game code (see CMakeLists.txt beside this file).
# Variables: SOURCE (the repository), WORK (a folder of its own), GENERATOR, CXX, CC,
# JNI_INCLUDE, JNI_MD_INCLUDE, WERROR, JOBS.

# 1. No engine file includes a game folder or names the game library.
file(GLOB_RECURSE engine_files "${SOURCE}/engine/*")
set(named "")
foreach(f IN LISTS engine_files)
  file(STRINGS "${f}" hits REGEX "#include \"(app|scenes|bridge|widgets)/|orvane_game")
  foreach(h IN LISTS hits)
    file(RELATIVE_PATH rel "${SOURCE}" "${f}")
    string(APPEND named "\n  ${rel}: ${h}")
  endforeach()
endforeach()
if(named)
  message(FATAL_ERROR "engine files name game code:${named}")
endif()

# 2. The engine alone builds: only engine/ and the build files are copied, so an include of
# game code cannot even be found. The copy keeps the files' times, so builds stay
# incremental.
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
run(configure "${CMAKE_COMMAND}" -S "${src}" -B "${WORK}/build" -G "${GENERATOR}"
    -DCMAKE_CXX_COMPILER=${CXX} -DCMAKE_C_COMPILER=${CC}
    # Only whether it builds matters: no optimisation, no debug information.
    -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-O0 -DCMAKE_C_FLAGS_DEBUG=-O0
    -DORVANE_GAME=OFF -DORVANE_WERROR=${WERROR} -DORVANE_SANITIZE=OFF
    -DJNI_INCLUDE=${JNI_INCLUDE} -DJNI_MD_INCLUDE=${JNI_MD_INCLUDE} --log-level=WARNING)
run(build "${CMAKE_COMMAND}" --build "${WORK}/build" -j ${JOBS})
message(STATUS "engine alone: configured and built without game code")
