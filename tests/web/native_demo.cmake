# Plays the native program's demo headless into OUT afresh (its pictures and trace.txt), the
# reference the page's demo is compared with.  -DPROGRAM= -DASSETS= -DOUT=
# The page withholds the analytics hits as a desktop run does by default: so does this one.
unset(ENV{ORVANE_ANALYTICS_HOST})
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
execute_process(COMMAND ${PROGRAM} --headless --demo --assets ${ASSETS} --data ${OUT}
                        --trace ${OUT}/trace.txt
                RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the native demo failed (${rc}): ${err}")
endif()
