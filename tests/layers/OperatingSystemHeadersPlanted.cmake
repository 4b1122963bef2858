# The operating-system header probe on a small tree made here: it passes on
# includes in system/ and terminal/ and on a listed exception, and fails on
# each include planted elsewhere, a new folder and a spaced or quoted
# include among them, and on a stale exception. Run as
#   cmake -DPROBE=<OperatingSystemHeaders.cmake> -DWORK=<empty folder> -P OperatingSystemHeadersPlanted.cmake
cmake_minimum_required(VERSION 3.20)

function(run_probe tree exceptions result_var output_var)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -DROOT=${tree} -DEXCEPTIONS=${exceptions} -P ${PROBE}
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  set(${result_var} "${result}" PARENT_SCOPE)
  set(${output_var} "${output}" PARENT_SCOPE)
endfunction()

# A clean tree: the operating system only where it belongs, one exception.
function(make_clean_tree tree)
  file(REMOVE_RECURSE "${tree}")
  file(WRITE "${tree}/src/system/Directory.cpp" "#include <dirent.h>\n#include <filesystem>\n")
  file(WRITE "${tree}/src/terminal/Tty.h" "#include <unistd.h>\n")
  file(WRITE "${tree}/src/files/Dialog.cpp" "#include <string>\n#include \"system/Directory.h\"\n// #include <fcntl.h> in a comment\n")
  file(WRITE "${tree}/src/app/Old.cpp" "#include <fcntl.h>\n")
  file(WRITE "${tree}/exceptions.txt" "# still moving\nsrc/app/Old.cpp  # its calls move next\n")
endfunction()

set(tree "${WORK}/tree")
make_clean_tree("${tree}")
run_probe("${tree}" "${tree}/exceptions.txt" result output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the clean tree failed:\n${output}")
endif()

# Each planted include, in a file of its own, must fail the probe by name.
set(plants
  "src/batch/Input.cpp|#include <fcntl.h>"
  "src/files/Dialog.cpp|#include <sys/stat.h>"
  "src/ui/Screen.h|  #  include <unistd.h>"
  "src/model/Names.h|#include \"dirent.h\""
  "src/app/main.cpp|#include <filesystem>")
foreach(plant IN LISTS plants)
  string(REPLACE "|" ";" parts "${plant}")
  list(GET parts 0 path)
  list(GET parts 1 line)
  make_clean_tree("${tree}")
  file(APPEND "${tree}/${path}" "${line}\n")
  run_probe("${tree}" "${tree}/exceptions.txt" result output)
  if(result EQUAL 0 OR NOT output MATCHES "${path}")
    message(FATAL_ERROR "'${line}' planted in ${path} was not found:\n${output}")
  endif()
endforeach()

# An exception whose file no longer includes any of them fails too.
make_clean_tree("${tree}")
file(WRITE "${tree}/src/app/Old.cpp" "#include <string>\n")
run_probe("${tree}" "${tree}/exceptions.txt" result output)
if(result EQUAL 0 OR NOT output MATCHES "src/app/Old.cpp: listed as an exception")
  message(FATAL_ERROR "a stale exception was not reported:\n${output}")
endif()

# Without the exception, the old file itself fails.
make_clean_tree("${tree}")
run_probe("${tree}" "" result output)
if(result EQUAL 0 OR NOT output MATCHES "src/app/Old.cpp: #include <fcntl.h>")
  message(FATAL_ERROR "an include without its exception was not found:\n${output}")
endif()

file(REMOVE_RECURSE "${tree}")
message(STATUS "OperatingSystemHeadersPlanted: every planted include found")
