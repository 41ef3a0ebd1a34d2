cmake_minimum_required(VERSION 3.21)
# Runs PROGRAM --help: it must exit 0, write nothing to standard error, and name every
# option of the options table of REFERENCE (rows "| `--option ...` | meaning |").
execute_process(COMMAND "${PROGRAM}" --help RESULT_VARIABLE rc OUTPUT_VARIABLE out
                ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "--help ended with ${rc}\n${out}${err}")
endif()
if(NOT err STREQUAL "")
  message(FATAL_ERROR "--help wrote to standard error:\n${err}")
endif()

file(STRINGS "${REFERENCE}" rows REGEX "^\\| `--[a-z-]+")
list(LENGTH rows n)
if(n LESS 9)
  message(FATAL_ERROR "only ${n} options found in ${REFERENCE}")
endif()
foreach(row IN LISTS rows)
  string(REGEX MATCH "--[a-z-]+" option "${row}")
  string(REGEX MATCH "\n  ${option}[ \n]" listed "${out}")
  if(NOT listed)
    message(FATAL_ERROR "--help does not list ${option}:\n${out}")
  endif()
endforeach()
