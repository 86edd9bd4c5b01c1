# Configures an optimised build without the sanitizers beside the tests' own, builds the check
# of every pair's chain count in it and runs it. The build directory is kept, so a second run
# only rebuilds what changed.
foreach(var SOURCE_DIR BINARY_DIR CXX_COMPILER)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "${var} is not set")
  endif()
endforeach()
execute_process(
  COMMAND "${CMAKE_COMMAND}" -S "${SOURCE_DIR}" -B "${BINARY_DIR}" -DCMAKE_BUILD_TYPE=Release
          -DCMAKE_CXX_COMPILER=${CXX_COMPILER} "-DCMAKE_CXX_COMPILER_LAUNCHER=${COMPILER_LAUNCHER}"
          -DADDCHAIN_SANITIZE=OFF -DADDCHAIN_UI=OFF -DADDCHAIN_PYTHON=OFF -DADDCHAIN_BENCH=OFF
          -DADDCHAIN_FUZZ=OFF
  RESULT_VARIABLE configured)
if(NOT configured EQUAL 0)
  message(FATAL_ERROR "the optimised build does not configure")
endif()
execute_process(COMMAND "${CMAKE_COMMAND}" --build "${BINARY_DIR}" --target every_pair_tests RESULT_VARIABLE built)
if(NOT built EQUAL 0)
  message(FATAL_ERROR "the check of every pair does not build")
endif()
execute_process(COMMAND "${BINARY_DIR}/tests/pairs/every_pair_tests" RESULT_VARIABLE passed)
if(NOT passed EQUAL 0)
  message(FATAL_ERROR "the check of every pair failed")
endif()
