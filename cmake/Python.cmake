# The Python module tax1989, for Debian's /usr/bin/python3 and its pybind11,
# NumPy and pandas; its pytest suite and the Dask example's test. AUTO builds
# it when those are there, ON (as CI builds) fails without them, OFF leaves it out.
set(TAX1989_PYTHON AUTO CACHE STRING "Build the Python module: AUTO, ON or OFF")
set_property(CACHE TAX1989_PYTHON PROPERTY STRINGS AUTO ON OFF)
set(TAX1989_PYTHON_EXECUTABLE /usr/bin/python3 CACHE FILEPATH "The Python the module is built for")

set(TAX1989_WITH_PYTHON OFF)
# A module loaded into Python cannot carry the sanitizers' runtime.
if(NOT TAX1989_PYTHON STREQUAL OFF AND NOT TAX1989_SANITIZE)
  set(Python_EXECUTABLE ${TAX1989_PYTHON_EXECUTABLE})
  find_package(Python 3 COMPONENTS Interpreter Development.Module QUIET)
  if(Python_FOUND)
    set(PYBIND11_FINDPYTHON ON)
    find_package(pybind11 CONFIG QUIET)
  endif()
  if(Python_FOUND AND pybind11_FOUND)
    set(TAX1989_WITH_PYTHON ON)
  elseif(TAX1989_PYTHON STREQUAL ON)
    message(FATAL_ERROR "tax1989: the Python module needs ${TAX1989_PYTHON_EXECUTABLE} with pybind11 "
                        "(the Debian packages of group 'python' in tools/debian-packages.txt)")
  else()
    message(NOTICE "tax1989: the Python module is left out (no pybind11 for ${TAX1989_PYTHON_EXECUTABLE}); "
                   "./build.sh packages python installs it")
  endif()
endif()

if(TAX1989_WITH_PYTHON)
  # The layers the module links are built as position-independent code, as a
  # shared object needs.
  set_target_properties(tax1989_model tax1989_tax PROPERTIES POSITION_INDEPENDENT_CODE ON)
  pybind11_add_module(tax1989_python MODULE ${CMAKE_SOURCE_DIR}/src/python/Tax1989Module.cpp)
  # The package tax1989: its Python face and the compiled core, tax1989._core.
  set_target_properties(tax1989_python PROPERTIES OUTPUT_NAME _core
                        LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/python/tax1989)
  configure_file(${CMAKE_SOURCE_DIR}/src/python/tax1989/__init__.py ${CMAKE_BINARY_DIR}/python/tax1989/__init__.py
                 COPYONLY)
  target_link_libraries(tax1989_python PRIVATE tax1989_tax tax1989_model)
  target_compile_definitions(tax1989_python PRIVATE TAX1989_VERSION="${PROJECT_VERSION}")

  # make install puts it where Debian's Python looks under the prefix:
  # PREFIX/lib/python3.X/dist-packages (/usr/local and /usr alike).
  set(TAX1989_PYTHON_INSTALL_DIR "lib/python${Python_VERSION_MAJOR}.${Python_VERSION_MINOR}/dist-packages"
      CACHE STRING "Where make install puts the Python module, under the prefix")
  install(TARGETS tax1989_python LIBRARY DESTINATION ${TAX1989_PYTHON_INSTALL_DIR}/tax1989 COMPONENT python
          EXCLUDE_FROM_ALL)
  install(FILES ${CMAKE_SOURCE_DIR}/src/python/tax1989/__init__.py DESTINATION ${TAX1989_PYTHON_INSTALL_DIR}/tax1989
          COMPONENT python EXCLUDE_FROM_ALL)

  if(TAX1989_TESTS AND GTest_FOUND)
    # One CTest test per file, so that they run side by side. pytest exits 5
    # when it finds no test: a non-zero status, so CTest fails it.
    file(GLOB TAX1989_PYTEST_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/python/test_*.py)
    foreach(file ${TAX1989_PYTEST_FILES})
      get_filename_component(name ${file} NAME_WE)
      add_test(NAME Python.${name}
        COMMAND ${TAX1989_PYTHON_EXECUTABLE} -m pytest -q -p no:cacheprovider ${file})
      set_tests_properties(Python.${name} PROPERTIES TIMEOUT 300
        ENVIRONMENT "PYTHONPATH=${CMAKE_BINARY_DIR}/python;TAX1989_BINARY=$<TARGET_FILE:tax1989>;TAX1989_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
    endforeach()
    add_test(NAME Install.PutsThePythonPackageInDestdir
      COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${CMAKE_BINARY_DIR} -DPYTHON=${TAX1989_PYTHON_EXECUTABLE}
              -DINSTALL_DIR=${TAX1989_PYTHON_INSTALL_DIR} -P ${CMAKE_SOURCE_DIR}/cmake/CheckPythonInstall.cmake)
    add_dependencies(tax1989_python tax1989)
  endif()
endif()
set(TAX1989_WITH_PYTHON ${TAX1989_WITH_PYTHON} CACHE INTERNAL "The Python module is built")
