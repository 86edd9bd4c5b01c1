# Renders the manual page as man does, with every groff warning on, and checks what it shows.
# -P-cbou: plain text, no overstrikes for bold and underline.
execute_process(COMMAND "${GROFF}" -man -Tutf8 -P-cbou -ww -rLL=80n "${PAGE}"
                RESULT_VARIABLE failed OUTPUT_VARIABLE text ERROR_VARIABLE warnings)
if(failed OR NOT warnings STREQUAL "")
  message(FATAL_ERROR "the manual page does not render cleanly: ${failed} ${warnings}")
endif()
foreach(expected "addition-chains-cli" "SYNOPSIS" "table SIZE" "list" "chain M N" "exact" "--format" "EXIT STATUS"
                 "length N" "lengths N" "--through"
                 "addition.dat")
  string(FIND "${text}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the rendered page lacks '${expected}':\n${text}")
  endif()
endforeach()
