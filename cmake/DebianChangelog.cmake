# Writes the Debian changelog of the package from CHANGELOG.md: one entry for
# each release that has a date ("## [1.0.0] - 2026-12-25"), newest first, its
# text as the release's notes, dated noon UTC of the release day. What is
# unreleased is left out. Run with -P, given CHANGELOG, OUTPUT, PACKAGE,
# VERSION (the project's, which must be the newest release), RELEASE (the
# package's revision) and MAINTAINER.
foreach(name CHANGELOG OUTPUT PACKAGE VERSION RELEASE MAINTAINER)
  if(NOT DEFINED ${name})
    message(FATAL_ERROR "DebianChangelog.cmake: ${name} not given")
  endif()
endforeach()

# The day of the week of a date, as Debian changelogs write it (Zeller's
# congruence, with March as the first month of the year).
function(day_of_week year month day out)
  if(month LESS 3)
    math(EXPR month "${month} + 12")
    math(EXPR year "${year} - 1")
  endif()
  math(EXPR k "${year} % 100")
  math(EXPR j "${year} / 100")
  math(EXPR h "(${day} + (13 * (${month} + 1)) / 5 + ${k} + ${k} / 4 + ${j} / 4 + 5 * ${j}) % 7")
  set(names Sat Sun Mon Tue Wed Thu Fri)
  list(GET names ${h} name)
  set(${out} ${name} PARENT_SCOPE)
endfunction()

set(month_names Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)

# An entry's trailer line, after its notes.
function(close_entry)
  if(NOT entry_version)
    return()
  endif()
  string(REGEX REPLACE "\n+$" "\n" notes "${entry_notes}")
  math(EXPR month_index "${entry_month} - 1")
  list(GET month_names ${month_index} month_name)
  day_of_week(${entry_year} ${entry_month} ${entry_day} weekday)
  string(APPEND text "${PACKAGE} (${entry_version}-${RELEASE}) unstable; urgency=medium\n\n"
                     "${notes}\n -- ${MAINTAINER}  ${weekday}, ${entry_day} ${month_name} ${entry_year} 12:00:00 +0000\n\n")
  set(text "${text}" PARENT_SCOPE)
  set(entry_version "" PARENT_SCOPE)
endfunction()

# Line by line without CMake's lists, whose ";" and "[" the text may hold.
file(READ "${CHANGELOG}" rest)
set(text "")
set(entry_version "")
set(newest "")
while(NOT rest STREQUAL "")
  string(FIND "${rest}" "\n" end)
  if(end EQUAL -1)
    set(line "${rest}")
    set(rest "")
  else()
    string(SUBSTRING "${rest}" 0 ${end} line)
    math(EXPR next "${end} + 1")
    string(SUBSTRING "${rest}" ${next} -1 rest)
  endif()
  if(line MATCHES "^## ")
    close_entry()
    if(line MATCHES "^## \\[([0-9][^]]*)\\] - ([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])$")
      set(entry_version "${CMAKE_MATCH_1}")
      math(EXPR entry_year "${CMAKE_MATCH_2}")
      math(EXPR entry_month "${CMAKE_MATCH_3}")
      math(EXPR entry_day "${CMAKE_MATCH_4}")
      set(entry_notes "")
      if(NOT newest)
        set(newest "${entry_version}")
      endif()
    endif()
  elseif(entry_version)
    # Markdown to the changelog's indented text: "### Added" as "Added:",
    # "- item" as "* item", its wrapped lines under the item's text.
    if(line MATCHES "^### (.*)$")
      string(APPEND entry_notes "  ${CMAKE_MATCH_1}:\n")
    elseif(line MATCHES "^- (.*)$")
      string(APPEND entry_notes "  * ${CMAKE_MATCH_1}\n")
    elseif(line MATCHES "^  (.*)$")
      string(APPEND entry_notes "    ${CMAKE_MATCH_1}\n")
    elseif(line STREQUAL "")
      if(entry_notes AND NOT entry_notes MATCHES "\n\n$")
        string(APPEND entry_notes "\n")
      endif()
    else()
      string(APPEND entry_notes "  ${line}\n")
    endif()
  endif()
endwhile()
close_entry()

if(NOT newest STREQUAL VERSION)
  message(FATAL_ERROR "CHANGELOG.md: the newest dated release is \"${newest}\", the project's version ${VERSION}: "
                      "give the release its heading, \"## [${VERSION}] - YYYY-MM-DD\"")
endif()
string(REGEX REPLACE "\n+$" "\n" text "${text}")
file(WRITE "${OUTPUT}" "${text}")
