cmake_minimum_required(VERSION 3.21)
# Runs PROGRAM --help: it must exit 0, write nothing to standard error, name every option of
# the options table of REFERENCE (rows "| `--option ...` | meaning |") and every command of
# its script table (rows "| `command ARGS` | ..."), each at the start of a line of its own as
# the reference writes it, and name the reference itself.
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

# The script commands: the first cell of each row of the table, in backticks.
file(STRINGS "${REFERENCE}" rows REGEX "^\\| `[a-z]")
list(LENGTH rows n)
if(n LESS 17)
  message(FATAL_ERROR "only ${n} script commands found in ${REFERENCE}")
endif()
foreach(row IN LISTS rows)
  string(REGEX MATCH "^\\| `([^`]+)`" cell "${row}")
  set(command "${CMAKE_MATCH_1}")
  string(FIND "${out}" "\n  ${command} " at)
  if(at EQUAL -1)
    message(FATAL_ERROR "--help does not list the script command '${command}':\n${out}")
  endif()
endforeach()

string(FIND "${out}" "docs/runner.md" named)
if(named EQUAL -1)
  message(FATAL_ERROR "--help does not name docs/runner.md:\n${out}")
endif()
