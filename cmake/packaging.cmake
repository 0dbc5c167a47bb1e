# SPDX-License-Identifier: MIT
# Packages: `make package` (packaging/build-packages.sh) configures a build
# tree of its own as a distribution's package build (prefix /usr, so that
# GNUInstallDirs chooses the multiarch library directory, a shared library,
# the hardening flags of dpkg-buildflags, no tests) and runs cpack there. It
# writes a .tar.gz of the whole install and Debian's split, one package per
# install component (cmake/install.cmake):
#   libsuncoord<SOVERSION>  the shared library (component library)
#   libsuncoord-dev         headers, link name or static library, CMake and
#                           pkg-config files (component development)
#   suncoord                the program, its manual page and documents
#                           (component program)
# A static library gives the last two only. The library package carries a
# shlibs and a symbols file and activates the ldconfig trigger; no package
# has maintainer scripts. docs/packaging.md says more.
set(SUNCOORD_PACKAGE_MAINTAINER "suncoord developers <suncoord@example.org>"
  CACHE STRING "Maintainer of the Debian packages, \"Name <address>\"")

set(CPACK_PACKAGE_NAME suncoord)
set(CPACK_PACKAGE_VENDOR "the suncoord authors")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${SUNCOORD_PACKAGE_MAINTAINER}")
# Each Debian package has a synopsis of its own (the first line of its
# description below); an empty summary keeps CPack from putting the
# project's in front of them.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "")
set(CPACK_RESOURCE_FILE_README ${PROJECT_SOURCE_DIR}/README.md)
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_GENERATOR TGZ DEB)

set(CPACK_STRIP_FILES ON)
set(CPACK_THREADS 1)

set(SUNCOORD_LIBRARY_PACKAGE libsuncoord${PROJECT_VERSION_MAJOR})
if(suncoord_core_type STREQUAL "SHARED_LIBRARY")
  set(CPACK_COMPONENTS_ALL library development program)
  set(CPACK_SUNCOORD_SHARED ON)
else()
  set(CPACK_COMPONENTS_ALL development program)
  set(CPACK_SUNCOORD_SHARED OFF)
endif()
if(NOT SUNCOORD_BUILD_PROGRAM)
  list(REMOVE_ITEM CPACK_COMPONENTS_ALL program)
endif()

# Debian: one package per component; the .tar.gz stays whole.
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_ARCHIVE_COMPONENT_INSTALL OFF)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${SUNCOORD_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SOURCE suncoord)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(SUNCOORD_DEB_VERSION ${PROJECT_VERSION}-${CPACK_DEBIAN_PACKAGE_RELEASE})

set(CPACK_DEBIAN_LIBRARY_PACKAGE_NAME ${SUNCOORD_LIBRARY_PACKAGE})
set(CPACK_DEBIAN_LIBRARY_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_LIBRARY_DESCRIPTION
  "Sun's coordinates from Newcomb's theory, shared library\n"
  "libsuncoord computes the Sun's geocentric rectangular equatorial\n"
  "coordinates X, Y and Z in astronomical units from the classical analytical\n"
  "theory of the Sun by Newcomb, within about an arc-second of a modern\n"
  "ephemeris between 1800 and 2200, with routines for Julian Days, time scales\n"
  "and frames.\n"
  "\n"
  "This package holds the shared library.")
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME libsuncoord-dev)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_DEVELOPMENT_DESCRIPTION
  "Sun's coordinates from Newcomb's theory, development files\n"
  "libsuncoord computes the Sun's geocentric rectangular equatorial\n"
  "coordinates X, Y and Z in astronomical units from the classical analytical\n"
  "theory of the Sun by Newcomb, within about an arc-second of a modern\n"
  "ephemeris between 1800 and 2200.\n"
  "\n"
  "This package holds the C++17 headers, the library to link with, a CMake\n"
  "package (target suncoord::core) and a pkg-config file.")
set(CPACK_DEBIAN_PROGRAM_PACKAGE_NAME suncoord)
set(CPACK_DEBIAN_PROGRAM_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PROGRAM_DESCRIPTION
  "tables of the Sun's coordinates from Newcomb's theory\n"
  "suncoord tabulates the Sun's geocentric rectangular equatorial coordinates\n"
  "X, Y and Z in astronomical units, one line per date, from the classical\n"
  "analytical theory of the Sun by Newcomb, within about an arc-second of a\n"
  "modern ephemeris between 1800 and 2200. It asks for a start date, a\n"
  "number of lines and a step in days, or takes them as arguments.")
string(REPLACE ";" "" CPACK_DEBIAN_LIBRARY_DESCRIPTION "${CPACK_DEBIAN_LIBRARY_DESCRIPTION}")
string(REPLACE ";" "" CPACK_DEBIAN_DEVELOPMENT_DESCRIPTION "${CPACK_DEBIAN_DEVELOPMENT_DESCRIPTION}")
string(REPLACE ";" "" CPACK_DEBIAN_PROGRAM_DESCRIPTION "${CPACK_DEBIAN_PROGRAM_DESCRIPTION}")

# Dependencies. The program's come from dpkg-shlibdeps where it is at hand,
# and name the library package as its shlibs file does. The library
# package runs no dpkg-shlibdeps through CPack, whose scan of shared
# libraries would add maintainer scripts calling ldconfig:
# cmake/cpack_staging.cmake runs it on the staged library instead.
# A cross build's dpkg-shlibdeps reads the target's multiarch C library
# (libc6:arm64 for arm64, in /usr/lib/<triplet>); without it the dependencies
# are named below, unversioned.
find_program(SUNCOORD_DPKG_SHLIBDEPS dpkg-shlibdeps)
set(suncoord_shlibdeps ${SUNCOORD_DPKG_SHLIBDEPS})
if(CMAKE_CROSSCOMPILING AND NOT EXISTS /usr/lib/${CMAKE_LIBRARY_ARCHITECTURE}/libc.so.6)
  set(suncoord_shlibdeps OFF)
endif()
if(suncoord_shlibdeps)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_DEBIAN_LIBRARY_PACKAGE_SHLIBDEPS OFF)
  set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SHLIBDEPS OFF)
  # The program's libsuncoord is found in this build tree, without shlibs
  # information of its own (hence the dependency named below).
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${PROJECT_BINARY_DIR})
  set(CPACK_SUNCOORD_DPKG_SHLIBDEPS "${SUNCOORD_DPKG_SHLIBDEPS}")
  set(suncoord_system_depends "")
else()
  set(suncoord_system_depends ", libc6, libgcc-s1, libstdc++6")
endif()
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS OFF)
if(CPACK_SUNCOORD_SHARED)
  set(suncoord_shlibs_line
    "libsuncoord ${PROJECT_VERSION_MAJOR} ${SUNCOORD_LIBRARY_PACKAGE} (>= ${PROJECT_VERSION})")
  set(CPACK_DEBIAN_LIBRARY_PACKAGE_DEPENDS "libc6, libgcc-s1, libstdc++6")
  set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_DEPENDS
    "${SUNCOORD_LIBRARY_PACKAGE} (= ${SUNCOORD_DEB_VERSION})")
  set(CPACK_DEBIAN_PROGRAM_PACKAGE_DEPENDS
    "${SUNCOORD_LIBRARY_PACKAGE} (>= ${PROJECT_VERSION})${suncoord_system_depends}")
  # The shlibs file and the trigger that has dpkg run ldconfig once.
  file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/packaging/library/shlibs
    CONTENT "${suncoord_shlibs_line}\n")
  file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/packaging/library/triggers
    CONTENT "activate-noawait ldconfig\n")
  set(CPACK_DEBIAN_LIBRARY_PACKAGE_CONTROL_EXTRA
    ${PROJECT_BINARY_DIR}/packaging/library/shlibs
    ${PROJECT_BINARY_DIR}/packaging/library/triggers)
  # And a symbols file, the exported routines of the staged library as
  # dpkg-gensymbols lists them (written by cmake/cpack_staging.cmake).
  find_program(SUNCOORD_DPKG_GENSYMBOLS dpkg-gensymbols)
  if(SUNCOORD_DPKG_GENSYMBOLS)
    set(CPACK_SUNCOORD_DPKG_GENSYMBOLS "${SUNCOORD_DPKG_GENSYMBOLS}")
    set(CPACK_SUNCOORD_SYMBOLS ${PROJECT_BINARY_DIR}/packaging/library/symbols)
    list(APPEND CPACK_DEBIAN_LIBRARY_PACKAGE_CONTROL_EXTRA ${CPACK_SUNCOORD_SYMBOLS})
  endif()
  set(CPACK_DEBIAN_LIBRARY_PACKAGE_CONTROL_STRICT_PERMISSION ON)
else()
  string(REGEX REPLACE "^, " "" suncoord_system_depends "${suncoord_system_depends}")
  set(CPACK_DEBIAN_PROGRAM_PACKAGE_DEPENDS "${suncoord_system_depends}")
endif()

# Each package's documentation directory holds the copyright file and the
# Debian changelog, dated by SOURCE_DATE_EPOCH when it is set; manual pages
# and the changelog are compressed with gzip -9n in the staging directory
# (cmake/cpack_staging.cmake).
string(TIMESTAMP SUNCOORD_DEB_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
configure_file(${PROJECT_SOURCE_DIR}/packaging/changelog.Debian.in
  ${PROJECT_BINARY_DIR}/packaging/changelog.Debian @ONLY)
# CPack hands only CPACK_ variables on to that script.
find_program(SUNCOORD_GZIP gzip)
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/cpack_staging.cmake)
set(CPACK_SUNCOORD_GZIP "${SUNCOORD_GZIP}")
set(CPACK_SUNCOORD_CHANGELOG ${PROJECT_BINARY_DIR}/packaging/changelog.Debian)
set(CPACK_SUNCOORD_COPYRIGHT ${PROJECT_SOURCE_DIR}/packaging/copyright)
set(CPACK_SUNCOORD_DOCROOT ${CMAKE_INSTALL_DATAROOTDIR}/doc)
set(CPACK_SUNCOORD_MANDIR ${CMAKE_INSTALL_MANDIR})
set(CPACK_SUNCOORD_LIBDIR ${CMAKE_INSTALL_LIBDIR})
set(CPACK_SUNCOORD_DEV_PACKAGE libsuncoord-dev)
set(CPACK_SUNCOORD_PACKAGES
  library=${SUNCOORD_LIBRARY_PACKAGE} development=libsuncoord-dev program=suncoord)

include(CPack)
