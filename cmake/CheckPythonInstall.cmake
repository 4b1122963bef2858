# Installs the Python component into a fresh temporary DESTDIR under the
# prefix /usr, as make install does, and imports the package from there.
# Run with -P, given BUILD_DIR, PYTHON and INSTALL_DIR (under the prefix).
string(RANDOM LENGTH 12 suffix)
set(destdir "${BUILD_DIR}/Testing/install-python-${suffix}")
file(REMOVE_RECURSE "${destdir}")
execute_process(COMMAND ${CMAKE_COMMAND} -E env DESTDIR=${destdir}
                        ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix /usr --component python
  RESULT_VARIABLE result OUTPUT_QUIET)
set(problems "")
if(NOT result EQUAL 0)
  string(APPEND problems "cmake --install --component python failed: ${result}\n")
endif()
set(package "${destdir}/usr/${INSTALL_DIR}/tax1989")
file(GLOB cores "${package}/_core*.so")
if(NOT EXISTS "${package}/__init__.py" OR NOT cores)
  string(APPEND problems "no tax1989/__init__.py and _core under usr/${INSTALL_DIR}\n")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E env PYTHONPATH=${destdir}/usr/${INSTALL_DIR}
                        ${PYTHON} -c "import tax1989; print(tax1989.__file__, tax1989.calc({'f1040_7': [21000.0]}, lines=['f1040_7'])['f1040_7'][0])"
  RESULT_VARIABLE status OUTPUT_VARIABLE said ERROR_VARIABLE complaint)
if(NOT status EQUAL 0 OR NOT said MATCHES "^${destdir}.* 21000")
  string(APPEND problems "the installed package does not import and work: ${said}${complaint}\n")
endif()
file(REMOVE_RECURSE "${destdir}")
if(problems)
  message(FATAL_ERROR "${problems}")
endif()
