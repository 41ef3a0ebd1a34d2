# What the engine-alone checks share.

# orvane_copy_engine(SOURCE DEST): DEST becomes a copy of SOURCE's engine/ and build files,
# without any game folder. The copy keeps the files' times, so builds of it stay incremental;
# it starts afresh each time so that a file removed from engine/ is gone from the copy too.
function(orvane_copy_engine source dest)
  file(REMOVE_RECURSE "${dest}")
  file(MAKE_DIRECTORY "${dest}")
  file(COPY "${source}/CMakeLists.txt" "${source}/cmake" "${source}/engine" DESTINATION "${dest}")
endfunction()

# orvane_run(WHAT COMMAND...): runs COMMAND; stops the check, with its output, when it fails.
function(orvane_run what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${what} failed (${rc})\n${out}")
  endif()
endfunction()
