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
# links (the C library and libtinfo; the C++ runtime is linked in), and on
# what a PDF needs: cairo, which the program opens only to make one, and the
# font it draws with.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tax1989)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "prepare a United States federal income-tax return for 1989")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "An interactive program for the terminal that prepares Form 1040 and\nSchedules A, B, C, D, E and SE for tax year 1989: amounts typed into\non-screen forms, every computed line worked out, returns saved as small\ntext files and printed; batch commands print saved returns, as a\nline printer's text or as PDF, and list them.")
set(TAX1989_PACKAGE_MAINTAINER "tax1989 developers <tax1989@localhost>" CACHE STRING "Maintainer of the Debian package")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${TAX1989_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
set(TAX1989_PDF_DEPENDS "libcairo2 (>= 1.16), fonts-dejavu-core")
find_program(TAX1989_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(TAX1989_DPKG_SHLIBDEPS)
  # The libraries found by dpkg-shlibdeps are added to these.
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "${TAX1989_PDF_DEPENDS}")
else()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6, libtinfo6, ${TAX1989_PDF_DEPENDS}")
endif()
include(CPack)

if(TAX1989_TESTS AND GTest_FOUND)
  find_program(TAX1989_GROFF groff)
  if(TAX1989_GROFF)
    # groff reports warnings but still succeeds: any output fails the test.
    add_test(NAME ManualPage.RendersWithoutWarnings
      COMMAND sh -c "warnings=$(\"$0\" -ww -z -b -Tutf8 -man \"$1\" 2>&1) && [ -z \"$warnings\" ] || { printf '%s\\n' \"$warnings\"; exit 1; }"
              ${TAX1989_GROFF} ${TAX1989_MANUAL_PAGE})
  else()
    message(STATUS "groff not found: the manual page is not checked (tools/debian-packages.txt, group 'test')")
  endif()
  add_test(NAME Install.PutsTheProgramAndItsManualPageInDestdir
    COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${CMAKE_BINARY_DIR} -DMANUAL_PAGE=${TAX1989_MANUAL_PAGE}
            -P ${CMAKE_SOURCE_DIR}/cmake/CheckInstall.cmake)
endif()
