# Helpers of the CMake scripts that check dumps in a trace.

# A dump number rounded to a whole number (dumps print floats such as 389.99998).
function(rounded value out)
  if(NOT value MATCHES "^(-?)([0-9]+)(\\.([0-9]))?")
    message(FATAL_ERROR "not a number: '${value}'")
  endif()
  set(whole ${CMAKE_MATCH_2})
  if(CMAKE_MATCH_4 GREATER_EQUAL 5)
    math(EXPR whole "${whole} + 1")
  endif()
  set(${out} "${CMAKE_MATCH_1}${whole}" PARENT_SCOPE)
  if(whole EQUAL 0)
    set(${out} 0 PARENT_SCOPE)
  endif()
endfunction()
