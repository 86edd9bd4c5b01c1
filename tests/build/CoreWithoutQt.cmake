# Configures and builds the computation core and the command-line program, with Qt hidden from
# CMake: neither may ever need the window toolkit.
foreach(var SOURCE_DIR BINARY_DIR CXX_COMPILER)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "${var} is not set")
  endif()
endforeach()
file(REMOVE_RECURSE "${BINARY_DIR}")
execute_process(
  COMMAND "${CMAKE_COMMAND}" -S "${SOURCE_DIR}" -B "${BINARY_DIR}" -DCMAKE_BUILD_TYPE=Debug
          -DCMAKE_CXX_COMPILER=${CXX_COMPILER} -DADDCHAIN_UI=OFF -DADDCHAIN_TESTS=OFF -DADDCHAIN_BENCH=OFF
          -DCMAKE_DISABLE_FIND_PACKAGE_Qt6=ON
  RESULT_VARIABLE configured)
if(NOT configured EQUAL 0)
  message(FATAL_ERROR "the core does not configure without Qt")
endif()
execute_process(COMMAND "${CMAKE_COMMAND}" --build "${BINARY_DIR}" --target chaincore RESULT_VARIABLE built)
if(NOT built EQUAL 0)
  message(FATAL_ERROR "the core does not build without Qt")
endif()
execute_process(COMMAND "${CMAKE_COMMAND}" --build "${BINARY_DIR}" --target addition-chains-cli RESULT_VARIABLE built)
if(NOT built EQUAL 0)
  message(FATAL_ERROR "the command-line program does not build without Qt")
endif()
file(REMOVE_RECURSE "${BINARY_DIR}")
