# Runner scripts kept in parts (one per step) are joined at configure time.
# orvane_join_scripts(OUT part...) sets OUT to the parts' text, in the order given; editing a
# part configures again.
function(orvane_join_scripts out)
  set(text "")
  foreach(given ${ARGN})
    # One file under one name, however it was reached: Ninja refuses a file named twice.
    get_filename_component(part ${given} REALPATH)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${part})
    file(READ ${part} part_text)
    string(APPEND text "${part_text}")
  endforeach()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()
