# Checks, on the build the tests run in, that the computation core and the command-line program
# never need the window toolkit: nothing of Qt among the libraries they link (LINKED, their
# whole link closure as the configure saw it), no Qt header among those their objects were
# compiled from (the compiler's dependency files under DEPENDENCY_DIRS), and no Qt include
# in their sources (SOURCE_DIRS).
foreach(var DEPENDENCY_DIRS SOURCE_DIRS)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "${var} is not set")
  endif()
endforeach()

foreach(var LINKED DEPENDENCY_DIRS SOURCE_DIRS)
  string(REPLACE "," ";" ${var} "${${var}}")
endforeach()

set(problems "")
foreach(library IN LISTS LINKED)
  if(library MATCHES "[Qq]t[0-9]*::|libQt|^Qt")
    string(APPEND problems "links ${library}\n")
  endif()
endforeach()

set(dependency_files "")
foreach(dir IN LISTS DEPENDENCY_DIRS)
  file(GLOB_RECURSE found "${dir}/*.d")
  list(APPEND dependency_files ${found})
endforeach()
if(NOT dependency_files)
  message(FATAL_ERROR "no dependency files under ${DEPENDENCY_DIRS}: build the core and the command line first")
endif()
foreach(file IN LISTS dependency_files)
  file(STRINGS "${file}" qt_headers REGEX "/qt6?/|/Qt[A-Z][A-Za-z]*/")
  if(qt_headers)
    list(GET qt_headers 0 first)
    string(STRIP "${first}" first)
    string(APPEND problems "${file} was compiled with ${first}\n")
  endif()
endforeach()

foreach(dir IN LISTS SOURCE_DIRS)
  file(GLOB_RECURSE sources "${dir}/*.cpp" "${dir}/*.h")
  foreach(source IN LISTS sources)
    file(STRINGS "${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"](Q|qt|Qt)")
    if(includes)
      string(APPEND problems "${source} includes a Qt header\n")
    endif()
  endforeach()
endforeach()

if(problems)
  message(FATAL_ERROR "the core or the command line needs Qt:\n${problems}")
endif()
list(LENGTH dependency_files count)
message(STATUS "${count} objects of the core and the command line, none compiled with a Qt header")
