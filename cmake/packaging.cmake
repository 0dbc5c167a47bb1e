# Packages: `make package` (cpack in the build tree) writes a .tar.gz and a
# Debian package of the whole install: the program, the library, its
# headers, the CMake and pkg-config files, the manual page and the copyright
# file. For the Debian package, configure with -DCMAKE_INSTALL_PREFIX=/usr so
# that GNUInstallDirs chooses the multiarch library directory, and set
# SUNCOORD_PACKAGE_MAINTAINER.
set(SUNCOORD_PACKAGE_MAINTAINER "suncoord developers <suncoord@example.org>"
  CACHE STRING "Maintainer of the Debian package, \"Name <address>\"")

set(CPACK_PACKAGE_NAME suncoord)
set(CPACK_PACKAGE_VENDOR "suncoord developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${SUNCOORD_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Sun's coordinates from Newcomb's theory, program and library")
set(CPACK_PACKAGE_DESCRIPTION
  "suncoord tabulates the Sun's geocentric rectangular equatorial coordinates\n"
  "X, Y and Z in astronomical units, one line per date, from the classical\n"
  "analytical theory of the Sun by Newcomb, within about an arc-second of a\n"
  "modern ephemeris between 1800 and 2200. It asks for a start date, a\n"
  "number of lines and a step in days.\n"
  "\n"
  "The theory is also a C++17 library, libsuncoord, with a routine for each\n"
  "quantity: Julian Days, the mean arguments, the true longitude, latitude\n"
  "and radius vector, the precession and the position of the Sun. Headers,\n"
  "a CMake package and a pkg-config file are included.")
string(REPLACE ";" "" CPACK_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
set(CPACK_RESOURCE_FILE_README ${PROJECT_SOURCE_DIR}/README.md)
set(CPACK_GENERATOR TGZ DEB)

set(CPACK_STRIP_FILES ON)
set(CPACK_THREADS 1)

# Debian: one package named after the program. Its dependencies come from
# dpkg-shlibdeps where it is at hand.
set(CPACK_DEBIAN_PACKAGE_NAME suncoord)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${SUNCOORD_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
find_program(SUNCOORD_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(SUNCOORD_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6, libgcc-s1, libstdc++6")
endif()
# A shared library gets a shlibs file and the ldconfig trigger; CPack's
# maintainer scripts also run ldconfig themselves.
if(suncoord_core_type STREQUAL "SHARED_LIBRARY")
  set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
  file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/packaging/triggers
    CONTENT "activate-noawait ldconfig\n")
  set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${PROJECT_BINARY_DIR}/packaging/triggers)
  set(CPACK_SUNCOORD_SHARED ON)
else()
  set(CPACK_SUNCOORD_SHARED OFF)
endif()

# The Debian changelog, dated by SOURCE_DATE_EPOCH when it is set; the
# manual page and the changelog are compressed with gzip -9n in the staging
# directory (cmake/cpack_staging.cmake).
set(SUNCOORD_DEB_VERSION ${PROJECT_VERSION}-${CPACK_DEBIAN_PACKAGE_RELEASE})
string(TIMESTAMP SUNCOORD_DEB_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
configure_file(${PROJECT_SOURCE_DIR}/packaging/changelog.Debian.in
  ${PROJECT_BINARY_DIR}/packaging/changelog.Debian @ONLY)
# CPack hands only CPACK_ variables on to that script.
find_program(SUNCOORD_GZIP gzip)
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/cpack_staging.cmake)
set(CPACK_SUNCOORD_GZIP "${SUNCOORD_GZIP}")
set(CPACK_SUNCOORD_CHANGELOG ${PROJECT_BINARY_DIR}/packaging/changelog.Debian)
set(CPACK_SUNCOORD_DOCDIR ${CMAKE_INSTALL_DOCDIR})
set(CPACK_SUNCOORD_MANDIR ${CMAKE_INSTALL_MANDIR})

include(CPack)
