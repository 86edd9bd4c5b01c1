# Packs the three Debian packages of a finished build with cpack, installs none, and checks
# with dpkg-deb what each holds and needs: the command-line package depends on no Qt
# package and its program loads no Qt library; the module's package puts the module where
# Debian's python3 looks, and it imports from there.
foreach(var BUILD_DIR PACKAGE_DIR PYTHON)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "${var} is not set")
  endif()
endforeach()

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE failed OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(failed)
    message(FATAL_ERROR "${ARGN} failed: ${output}")
  endif()
  set(output "${output}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE "${PACKAGE_DIR}")
execute_process(COMMAND cpack -G DEB --config "${BUILD_DIR}/CPackConfig.cmake" -B "${PACKAGE_DIR}"
                RESULT_VARIABLE failed OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(failed)
  message(FATAL_ERROR "cpack -G DEB failed: ${output}")
endif()
set(BINARY_DIR "${PACKAGE_DIR}")

foreach(name addition-chains addition-chains-cli python3-addition-chains)
  file(GLOB found "${BINARY_DIR}/${name}_*.deb")
  list(LENGTH found count)
  if(NOT count EQUAL 1)
    message(FATAL_ERROR "expected one package ${name}_*.deb, found '${found}'")
  endif()
  string(REPLACE "-" "_" key "${name}")
  set(${key} "${found}")
endforeach()

function(require text pattern what)
  if(NOT text MATCHES "${pattern}")
    message(FATAL_ERROR "${what}:\n${text}")
  endif()
endfunction()
function(forbid text pattern what)
  if(text MATCHES "${pattern}")
    message(FATAL_ERROR "${what}:\n${text}")
  endif()
endfunction()

# Each package has a summary of its own, the first line of its description, and Debian's
# machine-readable copyright file where Debian keeps it.
set(summary_addition_chains "Tables of shortest addition chains, and a chain through M that ends in N")
set(summary_addition_chains_cli "Shortest addition chains for scripts: tables, chains and exact values")
set(summary_python3_addition_chains "Shortest addition chains from Python")
foreach(name addition-chains addition-chains-cli python3-addition-chains)
  string(REPLACE "-" "_" key "${name}")
  run(dpkg-deb -f "${${key}}" Description)
  string(REGEX MATCH "^[^\n]*" summary "${output}")
  if(NOT summary STREQUAL "${summary_${key}}")
    message(FATAL_ERROR "${name}: the summary is '${summary}', not '${summary_${key}}'")
  endif()
  run(dpkg-deb -c "${${key}}")
  require("${output}" " \\./usr/share/doc/${name}/copyright\n" "${name} lacks its copyright file")
  file(MAKE_DIRECTORY "${BINARY_DIR}/doc/${name}")
  run(dpkg-deb -x "${${key}}" "${BINARY_DIR}/doc/${name}")
  file(READ "${BINARY_DIR}/doc/${name}/usr/share/doc/${name}/copyright" copyright)
  require("${copyright}" "^Format: https://www\\.debian\\.org/doc/packaging-manuals/copyright-format/1\\.0/\n"
          "${name}: the copyright file is not in the machine-readable format")
  require("${copyright}" "\nFiles: \\*\nCopyright: [^\n]+\nLicense: [^\n]+\n" "${name}: the copyright file has no Files paragraph")
endforeach()

# The command line alone: its program and manual page, and nothing of Qt among its needs.
run(dpkg-deb -I "${addition_chains_cli}")
set(info "${output}")
require("${info}" "Package: addition-chains-cli\n" "not the command-line package")
string(REGEX MATCH "\n Depends: [^\n]*" depends "${info}")
require("${depends}" "libc6" "the command-line package names no libraries it needs")
string(TOLOWER "${depends}" depends)
forbid("${depends}" "qt" "the command-line package depends on Qt")
run(dpkg-deb -c "${addition_chains_cli}")
require("${output}" " \\./usr/bin/addition-chains-cli\n" "the command-line package lacks its program")
require("${output}" " \\./usr/share/man/man1/addition-chains-cli\\.1" "the command-line package lacks its manual page")
set(root "${BINARY_DIR}/unpacked")
file(MAKE_DIRECTORY "${root}/cli" "${root}/python")
run(dpkg-deb -x "${addition_chains_cli}" "${root}/cli")
run(ldd "${root}/cli/usr/bin/addition-chains-cli")
forbid("${output}" "libQt" "the command-line program loads Qt")

# The windows: the program with its entry, needing the command line rather than holding it.
run(dpkg-deb -I "${addition_chains}")
require("${output}" "\n Depends: [^\n]*addition-chains-cli \\(= " "the windows' package does not bring the command line")
require("${output}" "\n Depends: [^\n]*libqt6widgets6" "the windows' package names no Qt library")
run(dpkg-deb -c "${addition_chains}")
require("${output}" " \\./usr/bin/addition-chains\n" "the windows' package lacks the program")
forbid("${output}" "addition-chains-cli|dist-packages" "the windows' package holds another package's files")

# The module where Debian's python3 finds it once installed, importable from there.
run(dpkg-deb -I "${python3_addition_chains}")
require("${output}" "\n Depends: [^\n]*python3-numpy" "the module's package does not bring NumPy")
run(dpkg-deb -c "${python3_addition_chains}")
set(contents "${output}")
foreach(file __init__.py _core.pyi py.typed)
  require("${contents}" " \\./usr/lib/python3/dist-packages/addition_chains/${file}\n" "the module's package lacks ${file}")
endforeach()
require("${contents}" " \\./usr/lib/python3/dist-packages/addition_chains/_core\\.cpython-[^\n]*\\.so\n"
        "the module's package lacks the compiled module")
# CMake splits arguments at semicolons: one Python expression each.
run("${PYTHON}" -c "print('/usr/lib/python3/dist-packages' in __import__('sys').path)")
require("${output}" "^True" "${PYTHON} does not look in /usr/lib/python3/dist-packages")
run(dpkg-deb -x "${python3_addition_chains}" "${root}/python")
execute_process(
  COMMAND "${CMAKE_COMMAND}" -E env ${PYTHON_ENVIRONMENT} "PYTHONPATH=${root}/python/usr/lib/python3/dist-packages"
          "${PYTHON}" -c "print(__import__('addition_chains').__file__, __import__('addition_chains').length(127))"
  RESULT_VARIABLE failed OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(failed)
  message(FATAL_ERROR "the packaged module does not import: ${output}")
endif()
require("${output}" "^${root}/python/usr/lib/python3/dist-packages/addition_chains/__init__.py 10\n"
        "the module imported is not the packaged one")
file(REMOVE_RECURSE "${BINARY_DIR}")
