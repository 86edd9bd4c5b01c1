# Renders a manual page as man does, with every groff warning on, and checks that it shows each
# text of EXPECTED (separated by "|").
# -P-cbou: plain text, no overstrikes for bold and underline.
execute_process(COMMAND "${GROFF}" -man -Tutf8 -P-cbou -ww -rLL=80n "${PAGE}"
                RESULT_VARIABLE failed OUTPUT_VARIABLE text ERROR_VARIABLE warnings)
if(failed OR NOT warnings STREQUAL "")
  message(FATAL_ERROR "the manual page does not render cleanly: ${failed} ${warnings}")
endif()
string(REPLACE "|" ";" expected "${EXPECTED}")
foreach(shown IN LISTS expected)
  string(FIND "${text}" "${shown}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the rendered page lacks '${shown}':\n${text}")
  endif()
endforeach()
