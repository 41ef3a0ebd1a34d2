cmake_minimum_required(VERSION 3.21)
# A fault planted in a copy of the engine must break its build: a library that includes a
# header of a higher layer or of a neighbour does not compile, and one that links upwards or
# takes the repository as an include folder does not configure. Each plant goes into a fresh
# copy (WORK/src) built in WORK/build, so only what it touches is compiled again.
# Variables: SOURCE (the repository), WORK (a folder of its own), GENERATOR, CXX, CC,
# JNI_INCLUDE, JNI_MD_INCLUDE.
include("${CMAKE_CURRENT_LIST_DIR}/engine_copy.cmake")

# Each plant: a name, the file of the copy it goes into, where (first or last), the text, the
# target to build (none: configuring must fail) and what the failure must say.
set(plants
  "a scene file includes the runtime|engine/scene/sprite.cpp|first|#include \"engine/runtime/director.h\"|engine_scene|engine/runtime/director.h"
  "a core file includes the assets|engine/core/log.cpp|first|#include \"engine/assets/image.h\"|engine_core|engine/assets/image.h"
  "the network includes the settings store beside it|engine/net/http_client.cpp|first|#include \"engine/store/settings_store.h\"|engine_net|engine/store/settings_store.h"
  "the scene graph links the runtime|engine/scene/CMakeLists.txt|last|target_link_libraries(engine_scene PUBLIC engine_runtime)||engine_scene \\(scene\\) links engine_runtime \\(runtime\\)"
  "the actions link the audio|engine/action/CMakeLists.txt|last|target_link_libraries(engine_action PRIVATE engine_audio)||engine_action \\(action\\) links engine_audio"
  "the core takes the repository as an include folder|engine/core/CMakeLists.txt|last|target_include_directories(engine_core PUBLIC \${PROJECT_SOURCE_DIR})||engine_core includes .* directly")

set(jobs "$ENV{ORVANE_JOBS}")
if(NOT jobs)
  cmake_host_system_information(RESULT jobs QUERY NUMBER_OF_LOGICAL_CORES)
endif()
set(args -S "${WORK}/src" -B "${WORK}/build" -G "${GENERATOR}" -DCMAKE_CXX_COMPILER=${CXX}
         -DCMAKE_C_COMPILER=${CC} -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-O0
         -DCMAKE_C_FLAGS_DEBUG=-O0 -DORVANE_GAME=OFF -DORVANE_SANITIZE=OFF
         -DJNI_INCLUDE=${JNI_INCLUDE} -DJNI_MD_INCLUDE=${JNI_MD_INCLUDE} --log-level=WARNING)

foreach(plant IN LISTS plants)
  string(REPLACE "|" ";" fields "${plant}")
  list(GET fields 0 name)
  list(GET fields 1 file)
  list(GET fields 2 where)
  list(GET fields 3 text)
  list(GET fields 4 target)
  list(GET fields 5 expected)

  # Unplanted, the copy configures (and the target builds): the plant alone breaks it.
  orvane_copy_engine("${SOURCE}" "${WORK}/src")
  orvane_run("${name}: the unplanted copy's configure" "${CMAKE_COMMAND}" ${args})
  if(target)
    orvane_run("${name}: the unplanted copy's build" "${CMAKE_COMMAND}" --build "${WORK}/build"
               --target ${target} -j ${jobs})
  endif()

  file(READ "${WORK}/src/${file}" body)
  if(where STREQUAL "first")
    set(body "${text}\n${body}")
  else()
    set(body "${body}\n${text}\n")
  endif()
  file(WRITE "${WORK}/src/${file}" "${body}")

  execute_process(COMMAND "${CMAKE_COMMAND}" ${args} RESULT_VARIABLE rc OUTPUT_VARIABLE out
                  ERROR_VARIABLE out)
  if(target AND rc EQUAL 0)
    execute_process(COMMAND "${CMAKE_COMMAND}" --build "${WORK}/build" --target ${target}
                    -j ${jobs} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  endif()
  if(rc EQUAL 0)
    message(FATAL_ERROR "${name}: the copy still builds")
  endif()
  if(NOT out MATCHES "${expected}")
    message(FATAL_ERROR "${name}: the copy fails, but not on what was planted:\n${out}")
  endif()
  message(STATUS "${name}: refused")
endforeach()
