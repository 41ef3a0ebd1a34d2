cmake_minimum_required(VERSION 3.21)
# Builds each of the small files of this folder on its own (targets `lines_<name>`, part of no
# other build): the one that says "expect: builds" must build; every other must fail, on the
# missing voice file of the text its "expect:" line names.
# Variables: BUILD (the build folder), FILES (the files, separated by |).
string(REPLACE "|" ";" files "${FILES}")
foreach(file IN LISTS files)
  get_filename_component(name "${file}" NAME_WE)
  file(STRINGS "${file}" expect REGEX "^// expect: ")
  string(REPLACE "// expect: " "" expect "${expect}")
  execute_process(COMMAND "${CMAKE_COMMAND}" --build "${BUILD}" --target lines_${name}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(expect STREQUAL "builds")
    if(NOT rc EQUAL 0)
      message(FATAL_ERROR "${name}: texts with voice files do not build:\n${out}")
    endif()
    message(STATUS "${name}: builds")
    continue()
  endif()
  if(rc EQUAL 0)
    message(FATAL_ERROR "${name}: \"${expect}\", which has no voice file, builds")
  endif()
  if(NOT out MATCHES "this_text_has_no_voice_file_in_content_voice_lines_h" OR
     NOT out MATCHES "${expect}")
    message(FATAL_ERROR "${name}: the build fails, but not on \"${expect}\":\n${out}")
  endif()
  message(STATUS "${name}: refused, naming \"${expect}\"")
endforeach()
