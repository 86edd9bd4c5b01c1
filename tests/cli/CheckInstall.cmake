# Installs the build into an empty folder and checks that the command-line program and its
# manual page are where a shell and man look for them.
file(REMOVE_RECURSE "${ROOT}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${ROOT}/usr"
                RESULT_VARIABLE failed OUTPUT_QUIET)
if(failed)
  message(FATAL_ERROR "cmake --install failed: ${failed}")
endif()
foreach(file bin/addition-chains-cli share/man/man1/addition-chains-cli.1)
  if(NOT EXISTS "${ROOT}/usr/${file}")
    message(FATAL_ERROR "nothing installed at usr/${file}")
  endif()
endforeach()
execute_process(COMMAND "${ROOT}/usr/bin/addition-chains-cli" --version RESULT_VARIABLE failed OUTPUT_VARIABLE version)
if(failed OR NOT version MATCHES "^addition-chains-cli ")
  message(FATAL_ERROR "the installed program does not run: ${failed} ${version}")
endif()
file(REMOVE_RECURSE "${ROOT}")
