# The web page: the whole program compiled to WebAssembly with Emscripten, on
# a terminal drawn by xterm.js, its files in the page's IndexedDB. Included by
# CMakeLists.txt in place of the terminal program when the toolchain is
# Emscripten's (make web, preset web). The folder it makes holds everything
# the page loads: index.html, tax1989.js, tax1989.wasm and xterm/.

# What only the terminal program has: the tty and its terminfo description,
# and the PDF output (through cairo, opened at run time). The page's terminal
# reuses the frame encoder and the key decoder of the terminal layer.
get_target_property(TAX1989_TERMINAL_SOURCES tax1989_terminal SOURCES)
foreach(source ${TAX1989_TERMINAL_SOURCES})
  if(source MATCHES "/(TtyTerminal|TerminalDescription)\\.cpp$")
    set_source_files_properties(${source} PROPERTIES HEADER_FILE_ONLY ON)
  endif()
endforeach()
get_target_property(TAX1989_PDF_SOURCES tax1989_pdf SOURCES)
set_source_files_properties(${TAX1989_PDF_SOURCES} PROPERTIES HEADER_FILE_ONLY ON)

# This C++ library lacks a few pieces of C++20 that the layers use (the
# floating-point std::to_chars and from_chars, make_unique_for_overwrite): a
# header of the web layer supplies them to every layer.
get_property(TAX1989_TARGETS DIRECTORY PROPERTY BUILDSYSTEM_TARGETS)
foreach(target ${TAX1989_TARGETS})
  if(target MATCHES "^tax1989_")
    target_compile_options(${target} PRIVATE -include ${CMAKE_SOURCE_DIR}/src/web/StandardLibraryGaps.h)
  endif()
endforeach()

add_tax1989_layer(web
  SOURCES WebClock.cpp WebPrinter.cpp WebTerminal.cpp
  LINKS tax1989_terminal tax1989_ui tax1989_system tax1989_model)

set(TAX1989_PAGE_DIR ${CMAKE_SOURCE_DIR}/src/web/page)
add_executable(tax1989 src/web/main.cpp)
target_link_libraries(tax1989 PRIVATE tax1989_web tax1989_app)
# emcc runs node's acorn for the JavaScript it writes: Debian's, found
# through NODE_PATH whatever node is first on PATH.
set_target_properties(tax1989 PROPERTIES
  SUFFIX ".js"
  CXX_LINKER_LAUNCHER "${CMAKE_COMMAND};-E;env;NODE_PATH=/usr/share/nodejs"
  LINK_DEPENDS ${TAX1989_PAGE_DIR}/files.js)
target_link_options(tax1989 PRIVATE
  -fexceptions
  # The program waits for keys and pauses inside its own loop: Asyncify
  # unwinds the stack to the browser's event loop while it waits.
  -sASYNCIFY
  -sASYNCIFY_STACK_SIZE=65536
  -sALLOW_MEMORY_GROWTH
  -sENVIRONMENT=web
  -sFORCE_FILESYSTEM
  -lidbfs.js
  --pre-js ${TAX1989_PAGE_DIR}/files.js)

# xterm.js from the npm registry, as package-lock.json pins it, copied beside
# the page: nothing is fetched when the page runs. playwright-core, for the
# browser tests, comes with it.
find_program(TAX1989_NPM npm)
if(NOT TAX1989_NPM)
  message(FATAL_ERROR "tax1989: npm not found; ./build.sh packages web installs what the page needs")
endif()
configure_file(${CMAKE_SOURCE_DIR}/src/web/package.json ${CMAKE_BINARY_DIR}/package.json COPYONLY)
configure_file(${CMAKE_SOURCE_DIR}/src/web/package-lock.json ${CMAKE_BINARY_DIR}/package-lock.json COPYONLY)
set(TAX1989_XTERM ${CMAKE_BINARY_DIR}/node_modules/@xterm/xterm)
add_custom_command(
  OUTPUT ${TAX1989_XTERM}/lib/xterm.js ${TAX1989_XTERM}/css/xterm.css
  COMMAND ${TAX1989_NPM} ci --no-audit --no-fund --ignore-scripts --loglevel=error
  COMMAND ${CMAKE_COMMAND} -E touch ${TAX1989_XTERM}/lib/xterm.js ${TAX1989_XTERM}/css/xterm.css
  DEPENDS ${CMAKE_BINARY_DIR}/package-lock.json
  WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
  COMMENT "npm ci: the packages package-lock.json pins")

set(TAX1989_PAGE_FILES)
foreach(file index.html page.js page.css)
  add_custom_command(
    OUTPUT ${CMAKE_BINARY_DIR}/${file}
    COMMAND ${CMAKE_COMMAND} -E copy ${TAX1989_PAGE_DIR}/${file} ${CMAKE_BINARY_DIR}/${file}
    DEPENDS ${TAX1989_PAGE_DIR}/${file})
  list(APPEND TAX1989_PAGE_FILES ${CMAKE_BINARY_DIR}/${file})
endforeach()
# The README, which the page links to for the keys.
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/README.md
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/README.md ${CMAKE_BINARY_DIR}/README.md
  DEPENDS ${CMAKE_SOURCE_DIR}/README.md)
list(APPEND TAX1989_PAGE_FILES ${CMAKE_BINARY_DIR}/README.md)
foreach(file lib/xterm.js css/xterm.css)
  get_filename_component(name ${file} NAME)
  add_custom_command(
    OUTPUT ${CMAKE_BINARY_DIR}/xterm/${name}
    COMMAND ${CMAKE_COMMAND} -E copy ${TAX1989_XTERM}/${file} ${CMAKE_BINARY_DIR}/xterm/${name}
    DEPENDS ${TAX1989_XTERM}/${file})
  list(APPEND TAX1989_PAGE_FILES ${CMAKE_BINARY_DIR}/xterm/${name})
endforeach()
add_custom_target(tax1989_page ALL DEPENDS ${TAX1989_PAGE_FILES})
add_dependencies(tax1989 tax1989_page)

# The supplement of the C++ library checked against the real one: this build
# runs the check under node (tests/web, Web.StandardLibraryGaps), the native
# build the same source against its own library, and the outputs must match.
add_executable(tax1989_library_gaps_check tests/web/library_gaps_check.cpp)
target_compile_options(tax1989_library_gaps_check PRIVATE -include ${CMAKE_SOURCE_DIR}/src/web/StandardLibraryGaps.h)
set_target_properties(tax1989_library_gaps_check PROPERTIES
  SUFFIX ".js"
  RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/check
  CXX_LINKER_LAUNCHER "${CMAKE_COMMAND};-E;env;NODE_PATH=/usr/share/nodejs")
# node cannot fetch the .wasm as a page does: it reads it from the file.
target_link_options(tax1989_library_gaps_check PRIVATE -sENVIRONMENT=node -sWASM_ASYNC_COMPILATION=0)
