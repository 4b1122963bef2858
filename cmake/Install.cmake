# Installation and the Debian package: the program and its manual page, and
# the tests that the page renders cleanly and that an install puts both in place.
include(GNUInstallDirs)

# The manual page is installed compressed, as Debian keeps manual pages.
find_program(TAX1989_GZIP gzip REQUIRED)
set(TAX1989_MANUAL_PAGE ${CMAKE_SOURCE_DIR}/docs/tax1989.1)
set(TAX1989_MANUAL_PAGE_GZ ${CMAKE_BINARY_DIR}/tax1989.1.gz)
add_custom_command(OUTPUT ${TAX1989_MANUAL_PAGE_GZ}
  COMMAND sh -c "\"$0\" -9 -n -c \"$1\" > \"$2\"" ${TAX1989_GZIP} ${TAX1989_MANUAL_PAGE} ${TAX1989_MANUAL_PAGE_GZ}
  DEPENDS ${TAX1989_MANUAL_PAGE}
  VERBATIM)
add_custom_target(tax1989_manual ALL DEPENDS ${TAX1989_MANUAL_PAGE_GZ})

install(TARGETS tax1989 RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${TAX1989_MANUAL_PAGE_GZ} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# make package: a .deb that depends on the shared libraries the program
# links, as dpkg-shlibdeps finds them with their versions (the C library and
# libtinfo; the C++ runtime is linked in), and on what a PDF needs: cairo,
# which the program opens only to make one, and the font it draws with.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tax1989)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(TAX1989_PACKAGE_RELEASE 1 CACHE STRING "Revision of the Debian package of this version")
set(CPACK_DEBIAN_PACKAGE_RELEASE ${TAX1989_PACKAGE_RELEASE})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "prepare a United States federal income-tax return for 1989")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "An interactive program for the terminal that prepares Form 1040 and\nSchedules A, B, C, D, E and SE for tax year 1989: amounts typed into\non-screen forms, every computed line worked out, returns saved as small\ntext files and printed; batch commands print saved returns, as a\nline printer's text or as PDF, and list them.")
# The authors answer through the project's issues: no mail reaches them.
set(TAX1989_MAINTAINER "tax1989 authors <tax1989@users.noreply.invalid>" CACHE STRING "Maintainer of the Debian package")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${TAX1989_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
# dpkg-shlibdeps (dpkg-dev, group 'package') is looked for when cpack runs,
# not here: a folder configured before it was installed makes the same list.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libcairo2 (>= 1.16), fonts-dejavu-core")
# cpack installs what is built, and builds nothing more: make package builds
# the program first, and the tests and benchmarks are not in the package.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

# What Debian wants in the package's documentation folder, and make install
# leaves out: the licence as a machine-readable copyright file, the changelog
# as written here, the same in Debian's form, and lintian's overrides.
set(TAX1989_DOC_DIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/${CPACK_PACKAGE_NAME})
set(TAX1989_CHANGELOG_GZ ${CMAKE_BINARY_DIR}/changelog.gz)
set(TAX1989_DEBIAN_CHANGELOG ${CMAKE_BINARY_DIR}/changelog.Debian)
add_custom_command(OUTPUT ${TAX1989_CHANGELOG_GZ}
  COMMAND sh -c "\"$0\" -9 -n -c \"$1\" > \"$2\"" ${TAX1989_GZIP} ${CMAKE_SOURCE_DIR}/CHANGELOG.md ${TAX1989_CHANGELOG_GZ}
  DEPENDS ${CMAKE_SOURCE_DIR}/CHANGELOG.md
  VERBATIM)
add_custom_command(OUTPUT ${TAX1989_DEBIAN_CHANGELOG}.gz
  COMMAND ${CMAKE_COMMAND} -DCHANGELOG=${CMAKE_SOURCE_DIR}/CHANGELOG.md -DOUTPUT=${TAX1989_DEBIAN_CHANGELOG}
          -DPACKAGE=${CPACK_PACKAGE_NAME} -DVERSION=${PROJECT_VERSION} -DRELEASE=${CPACK_DEBIAN_PACKAGE_RELEASE}
          -DMAINTAINER=${CPACK_DEBIAN_PACKAGE_MAINTAINER} -P ${CMAKE_SOURCE_DIR}/cmake/DebianChangelog.cmake
  COMMAND sh -c "\"$0\" -9 -n -c \"$1\" > \"$1.gz\"" ${TAX1989_GZIP} ${TAX1989_DEBIAN_CHANGELOG}
  DEPENDS ${CMAKE_SOURCE_DIR}/CHANGELOG.md ${CMAKE_SOURCE_DIR}/cmake/DebianChangelog.cmake
  VERBATIM)
add_custom_target(tax1989_package_docs DEPENDS ${TAX1989_CHANGELOG_GZ} ${TAX1989_DEBIAN_CHANGELOG}.gz)
install(FILES ${CMAKE_SOURCE_DIR}/debian/copyright ${TAX1989_CHANGELOG_GZ} ${TAX1989_DEBIAN_CHANGELOG}.gz
  DESTINATION ${TAX1989_DOC_DIR} COMPONENT debian EXCLUDE_FROM_ALL)
install(FILES ${CMAKE_SOURCE_DIR}/debian/lintian-overrides RENAME ${CPACK_PACKAGE_NAME}
  DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/lintian/overrides COMPONENT debian EXCLUDE_FROM_ALL)
# The package is made of both: what make install puts in place, and those.
set(CPACK_INSTALL_CMAKE_PROJECTS
  "${CMAKE_BINARY_DIR};${PROJECT_NAME};ALL;/"
  "${CMAKE_BINARY_DIR};${PROJECT_NAME};debian;/")
include(CPack)

if(TAX1989_WITH_TESTS)
  find_program(TAX1989_GROFF groff)
  if(TAX1989_GROFF)
    # groff reports warnings but still succeeds: any output fails the test.
    add_test(NAME ManualPage.RendersWithoutWarnings
      COMMAND sh -c "warnings=$(\"$0\" -ww -z -b -Tutf8 -man \"$1\" 2>&1) && [ -z \"$warnings\" ] || { printf '%s\\n' \"$warnings\"; exit 1; }"
              ${TAX1989_GROFF} ${TAX1989_MANUAL_PAGE})
  else()
    message(STATUS "groff not found: the manual page is not checked (tools/debian-packages.txt, group 'test')")
  endif()
  # The .deb as make package makes it, checked by lintian; it builds in the
  # folder, as the layer probes do, so never beside them.
  add_test(NAME Package.LintianFindsNoErrorOrWarning
    COMMAND bash ${CMAKE_SOURCE_DIR}/tests/setup/package.sh ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR})
  set_tests_properties(Package.LintianFindsNoErrorOrWarning PROPERTIES SKIP_RETURN_CODE 77 RESOURCE_LOCK tax1989_layer_probes)
  add_test(NAME Install.PutsTheProgramAndItsManualPageInDestdir
    COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${CMAKE_BINARY_DIR} -DMANUAL_PAGE=${TAX1989_MANUAL_PAGE}
            -P ${CMAKE_SOURCE_DIR}/cmake/CheckInstall.cmake)
endif()
