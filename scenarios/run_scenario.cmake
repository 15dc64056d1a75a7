# Plays one scenario: a fresh data folder, the trace into a file, --expect when given.
# Called by CTest with -DSIM -DSCRIPT -DEXPECT -DDATA -DTRACE -DSCREENS.
file(REMOVE_RECURSE ${DATA})
file(MAKE_DIRECTORY ${DATA})
set(args --data ${DATA} --trace ${TRACE} --screens ${SCREENS})
if(EXPECT)
  list(APPEND args --expect ${EXPECT})
endif()
execute_process(COMMAND ${SIM} ${args} ${SCRIPT} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "minichores-sim exited with ${status} (trace: ${TRACE})")
endif()
