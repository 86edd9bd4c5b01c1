# Runs the table file fuzzer briefly with its own temporary folder and checks that
# the folder is as empty afterwards as it was before.
foreach(var FUZZER TEMP_DIR)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "${var} is not set")
  endif()
endforeach()
file(REMOVE_RECURSE "${TEMP_DIR}")
file(MAKE_DIRECTORY "${TEMP_DIR}")
execute_process(COMMAND "${CMAKE_COMMAND}" -E env TMPDIR=${TEMP_DIR} "${FUZZER}" -runs=200 -seed=1
                RESULT_VARIABLE ran OUTPUT_QUIET ERROR_QUIET)
if(NOT ran EQUAL 0)
  message(FATAL_ERROR "the fuzzer failed (${ran})")
endif()
file(GLOB left "${TEMP_DIR}/*")
file(REMOVE_RECURSE "${TEMP_DIR}")
if(left)
  message(FATAL_ERROR "the fuzzer left files behind: ${left}")
endif()
