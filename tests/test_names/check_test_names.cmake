cmake_minimum_required(VERSION 3.21)
# Fails, naming them, on tests that a reader cannot tell apart (see CMakeLists.txt beside this
# file): CTest names that carry a parameter's printout or end in a bare case number, and
# GoogleTest parameters printed as raw bytes. Variables: CTEST, BUILD_DIR.

execute_process(COMMAND "${CTEST}" --test-dir "${BUILD_DIR}" -N -V RESULT_VARIABLE rc
                OUTPUT_VARIABLE listing ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "test names: ctest could not list the tests (${rc})\n${err}")
endif()
string(REGEX MATCHALL "[^\n]+" lines "${listing}")

set(bad "")
set(programs "")
foreach(line IN LISTS lines)
  if(line MATCHES "^ +Test +#[0-9]+: (.*)$")
    set(name "${CMAKE_MATCH_1}")
    if(name MATCHES "GetParam\\(\\)|TypeParam|/[0-9]+(\\.|$)")
      string(APPEND bad "\n  CTest name: ${name}")
    endif()
  elseif(line MATCHES "^[0-9]+: Test command: (.*) \"--gtest_filter=")
    list(APPEND programs "${CMAKE_MATCH_1}")
  endif()
endforeach()
list(REMOVE_DUPLICATES programs)

# A parameter without PrintTo or operator<< is listed (and reported on failure) as
# "N-byte object <hex>".
foreach(program IN LISTS programs)
  execute_process(COMMAND "${program}" --gtest_list_tests RESULT_VARIABLE rc
                  OUTPUT_VARIABLE tests ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    string(APPEND bad "\n  ${program}: --gtest_list_tests failed (${rc}) ${err}")
    continue()
  endif()
  get_filename_component(short "${program}" NAME)
  string(REGEX MATCHALL "[^\n]+" tests "${tests}")
  set(suite "")
  foreach(line IN LISTS tests)
    if(NOT line MATCHES "^ ")
      string(REGEX REPLACE " *#.*" "" suite "${line}")
    elseif(line MATCHES "^ +([^ ]+) +# (GetParam\\(\\)|TypeParam) = [0-9]+-byte object <")
      string(APPEND bad "\n  ${short}: ${suite}${CMAKE_MATCH_1} prints its parameter as bytes")
    endif()
  endforeach()
endforeach()

list(LENGTH programs count)
if(bad)
  message(FATAL_ERROR "test names: give these a name generator, or their parameter a PrintTo:"
                      "${bad}")
endif()
message(STATUS "test names: readable in CTest and in the ${count} GoogleTest programs")
