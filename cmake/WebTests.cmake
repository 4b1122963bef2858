# The web page in a real browser (tests/web), when what it needs is there:
# Emscripten, node and npm to build the page, Debian's chromium to run it,
# tmux for the terminal program it is compared with. The page is built in
# <build>/web by a test of its own, which the browser test waits for.
find_program(TAX1989_NODE NAMES node nodejs)
find_program(TAX1989_NPM npm)
find_program(TAX1989_CHROMIUM chromium)
find_program(TAX1989_TMUX tmux)
find_program(TAX1989_EMCC emcc)
set(TAX1989_EMSCRIPTEN_TOOLCHAIN /usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)
# Not under the sanitizers: the page is the same, and builds again for nothing.
# TAX1989_WEB_TESTS OFF tells the Makefile to configure again once the web
# group is installed.
if(TAX1989_SANITIZE)
  set(TAX1989_WEB_TESTS SKIPPED CACHE INTERNAL "The browser tests are left out under the sanitizers")
elseif(TAX1989_NODE AND TAX1989_NPM AND TAX1989_CHROMIUM AND TAX1989_TMUX AND TAX1989_EMCC
   AND EXISTS ${TAX1989_EMSCRIPTEN_TOOLCHAIN})
  set(TAX1989_WEB_TESTS ON CACHE INTERNAL "The browser tests are there")
  set(TAX1989_WEB_TEST_BUILD ${CMAKE_BINARY_DIR}/web)
  add_test(NAME Web.BuildPage
    COMMAND sh -c "cmake --preset web -B \"$1\" >/dev/null && cmake --build \"$1\" -j 2" sh ${TAX1989_WEB_TEST_BUILD}
    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
  set_tests_properties(Web.BuildPage PROPERTIES FIXTURES_SETUP tax1989_web_page TIMEOUT 1200)
  add_test(NAME Web.Browser
    COMMAND ${TAX1989_NODE} --test ${CMAKE_SOURCE_DIR}/tests/web/page.test.mjs)
  set_tests_properties(Web.Browser PROPERTIES
    FIXTURES_REQUIRED tax1989_web_page
    TIMEOUT 300
    ENVIRONMENT "TAX1989_WEB_BUILD=${TAX1989_WEB_TEST_BUILD};TAX1989_BINARY=$<TARGET_FILE:tax1989>;TAX1989_SOURCE_DIR=${CMAKE_SOURCE_DIR};CHROMIUM=${TAX1989_CHROMIUM}")
  # The page build's supplement of the C++ library gives what the real one
  # gives (see the end of cmake/Web.cmake).
  add_executable(tax1989_library_gaps_native tests/web/library_gaps_check.cpp)
  add_test(NAME Web.StandardLibraryGaps
    COMMAND sh -c "\"$1\" > \"$3.native\" && \"$2\" \"$3/check/tax1989_library_gaps_check.js\" > \"$3.web\" && diff \"$3.native\" \"$3.web\""
            sh $<TARGET_FILE:tax1989_library_gaps_native> ${TAX1989_NODE} ${TAX1989_WEB_TEST_BUILD})
  set_tests_properties(Web.StandardLibraryGaps PROPERTIES FIXTURES_REQUIRED tax1989_web_page)
else()
  set(TAX1989_WEB_TESTS OFF CACHE INTERNAL "The browser tests are left out: a tool is missing")
  message(NOTICE "tax1989: the web page's browser tests are left out (emscripten, node, npm, chromium or tmux "
                 "not found); ./build.sh test web installs them")
endif()
