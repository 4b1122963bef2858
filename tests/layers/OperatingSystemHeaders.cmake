# Only system/, terminal/ and web/ (the page's own platform) talk to the operating system: no other file
# under src/ includes a header of its calls. Run as
#   cmake -DROOT=<folder holding src/> -DEXCEPTIONS=<list file> -P OperatingSystemHeaders.cmake
# The files under src/ are found when it runs, so a new folder is covered
# as soon as it exists. Fails naming every file and header found.
cmake_minimum_required(VERSION 3.20)

if(NOT DEFINED ROOT OR NOT IS_DIRECTORY "${ROOT}/src")
  message(FATAL_ERROR "OperatingSystemHeaders: ROOT must be a folder holding src/ (got '${ROOT}')")
endif()

set(headers "fcntl\\.h|unistd\\.h|dirent\\.h|sys/stat\\.h|filesystem")
set(include_line "^[ \t]*#[ \t]*include[ \t]*[<\"](${headers})[>\"]")

# The files still allowed, one path under ROOT a line; '#' starts a comment.
set(allowed "")
if(DEFINED EXCEPTIONS AND NOT EXCEPTIONS STREQUAL "")
  file(STRINGS "${EXCEPTIONS}" exception_lines)
  foreach(line IN LISTS exception_lines)
    string(REGEX REPLACE "#.*" "" line "${line}")
    string(STRIP "${line}" line)
    if(NOT line STREQUAL "")
      list(APPEND allowed "${line}")
    endif()
  endforeach()
endif()

file(GLOB_RECURSE sources LIST_DIRECTORIES false RELATIVE "${ROOT}" "${ROOT}/src/*")
list(SORT sources)
set(found "")
set(excepted "")
foreach(source IN LISTS sources)
  if(source MATCHES "^src/(system|terminal|web)/")
    continue()
  endif()
  file(STRINGS "${ROOT}/${source}" includes REGEX "${include_line}")
  if(includes STREQUAL "")
    continue()
  endif()
  if(source IN_LIST allowed)
    list(APPEND excepted "${source}")
    continue()
  endif()
  foreach(include IN LISTS includes)
    string(STRIP "${include}" include)
    string(APPEND found "  ${source}: ${include}\n")
  endforeach()
endforeach()

# An exception that includes none of them any more is stale: the list only
# shrinks, and a file that no longer needs it loses it.
foreach(path IN LISTS allowed)
  if(NOT path IN_LIST excepted)
    string(APPEND found "  ${path}: listed as an exception, but includes none of them (or is gone)\n")
  endif()
endforeach()

if(NOT found STREQUAL "")
  message(FATAL_ERROR "Operating-system headers outside src/system/, src/terminal/ and src/web/ (call a system/ function instead):\n${found}")
endif()
list(LENGTH sources count)
list(LENGTH excepted excepted_count)
message(STATUS "OperatingSystemHeaders: ${count} files under src/; outside system/, terminal/ and web/ only the ${excepted_count} listed exceptions include them")
