# Installs the build into an empty folder, then checks that the program, its menu entry and its
# icon are where a desktop looks for them, and that the entry validates and names both.
file(REMOVE_RECURSE "${ROOT}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${ROOT}/usr"
                RESULT_VARIABLE failed OUTPUT_QUIET)
if(failed)
  message(FATAL_ERROR "cmake --install failed: ${failed}")
endif()

set(entry "${ROOT}/usr/share/applications/addition-chains.desktop")
if(NOT EXISTS "${entry}")
  message(FATAL_ERROR "no desktop entry at ${entry}")
endif()
execute_process(COMMAND "${VALIDATE}" "${entry}" RESULT_VARIABLE invalid OUTPUT_VARIABLE report ERROR_VARIABLE report)
if(invalid OR NOT report STREQUAL "")
  message(FATAL_ERROR "the installed entry does not validate: ${report}")
endif()

file(STRINGS "${entry}" exec REGEX "^Exec=")
string(REGEX REPLACE "^Exec=([^ ]+).*$" "\\1" program "${exec}")
if(program STREQUAL "" OR NOT EXISTS "${ROOT}/usr/bin/${program}")
  message(FATAL_ERROR "Exec names '${program}', which is not installed in bin/")
endif()
file(STRINGS "${entry}" icon REGEX "^Icon=")
string(REGEX REPLACE "^Icon=" "" icon "${icon}")
if(icon STREQUAL "" OR NOT EXISTS "${ROOT}/usr/share/icons/hicolor/scalable/apps/${icon}.svg")
  message(FATAL_ERROR "Icon names '${icon}', which is not installed as a scalable icon")
endif()
file(REMOVE_RECURSE "${ROOT}")
