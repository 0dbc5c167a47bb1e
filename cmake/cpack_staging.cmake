# SPDX-License-Identifier: MIT
# Run by CPack on the staging directory of each generator, before the
# packages are made (CPACK_PRE_BUILD_SCRIPTS), with the CPACK_ variables of
# cmake/packaging.cmake:
# - manual pages compressed with gzip -9n (no name, no time stamp);
# - Debian: each component's package gets its own documentation directory
#   with the copyright file and changelog.Debian.gz, and the library
#   package the dependencies dpkg-shlibdeps finds for the staged library
#   and the symbols file of dpkg-gensymbols.
# The Debian generator stages each component in a directory of its own
# under CPACK_TEMPORARY_DIRECTORY; the .tar.gz is staged whole.
if(NOT CPACK_SUNCOORD_GZIP)
  if(CPACK_GENERATOR STREQUAL "DEB")
    message(FATAL_ERROR "gzip not found: a Debian package needs its manual page and changelog compressed")
  endif()
  message(STATUS "gzip not found: manual pages left uncompressed")
  return()
endif()

function(suncoord_gzip file)
  execute_process(COMMAND "${CPACK_SUNCOORD_GZIP}" -9nf "${file}" RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "gzip failed on ${file}")
  endif()
endfunction()

# The roots of the staged trees: one per component for Debian.
set(roots)
if(CPACK_GENERATOR STREQUAL "DEB")
  foreach(entry ${CPACK_SUNCOORD_PACKAGES})
    string(REGEX REPLACE "=.*" "" component "${entry}")
    if(IS_DIRECTORY "${CPACK_TEMPORARY_DIRECTORY}/${component}")
      list(APPEND roots "${CPACK_TEMPORARY_DIRECTORY}/${component}")
    endif()
  endforeach()
else()
  list(APPEND roots "${CPACK_TEMPORARY_DIRECTORY}")
endif()

foreach(root ${roots})
  set(staged "${root}${CPACK_PACKAGING_INSTALL_PREFIX}")
  file(GLOB_RECURSE pages "${staged}/${CPACK_SUNCOORD_MANDIR}/man*/*.[1-9]")
  foreach(page ${pages})
    suncoord_gzip("${page}")
  endforeach()
endforeach()

if(NOT CPACK_GENERATOR STREQUAL "DEB")
  return()
endif()

foreach(entry ${CPACK_SUNCOORD_PACKAGES})
  string(REGEX REPLACE "=.*" "" component "${entry}")
  string(REGEX REPLACE ".*=" "" package "${entry}")
  set(root "${CPACK_TEMPORARY_DIRECTORY}/${component}")
  if(NOT IS_DIRECTORY "${root}")
    continue()
  endif()
  set(staged "${root}${CPACK_PACKAGING_INSTALL_PREFIX}")
  set(docdir "${staged}/${CPACK_SUNCOORD_DOCROOT}/${package}")
  file(MAKE_DIRECTORY "${docdir}")
  if(NOT EXISTS "${docdir}/copyright")
    file(COPY_FILE "${CPACK_SUNCOORD_COPYRIGHT}" "${docdir}/copyright")
  endif()
  file(COPY_FILE "${CPACK_SUNCOORD_CHANGELOG}" "${docdir}/changelog.Debian")
  foreach(file copyright changelog.Debian)
    file(CHMOD "${docdir}/${file}" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
  endforeach()
  suncoord_gzip("${docdir}/changelog.Debian")

  # The shared library's own dependencies (libc6, libstdc++6, ...), as
  # dpkg-shlibdeps gives them; CPack reads the variable after this script.
  if(component STREQUAL "library" AND CPACK_SUNCOORD_DPKG_SHLIBDEPS)
    file(GLOB libraries "${staged}/${CPACK_SUNCOORD_LIBDIR}/libsuncoord.so.*.*")
    if(NOT libraries)
      message(FATAL_ERROR "no shared library staged in ${staged}/${CPACK_SUNCOORD_LIBDIR}")
    endif()
    set(scratch "${CPACK_TEMPORARY_DIRECTORY}/shlibdeps")
    file(MAKE_DIRECTORY "${scratch}/debian")
    file(WRITE "${scratch}/debian/control" "")
    execute_process(COMMAND "${CPACK_SUNCOORD_DPKG_SHLIBDEPS}" -O ${libraries}
      WORKING_DIRECTORY "${scratch}"
      RESULT_VARIABLE status OUTPUT_VARIABLE depends OUTPUT_STRIP_TRAILING_WHITESPACE)
    file(REMOVE_RECURSE "${scratch}")
    if(NOT status EQUAL 0 OR NOT depends MATCHES "^shlibs:Depends=(.+)$")
      message(FATAL_ERROR "dpkg-shlibdeps failed on ${libraries}")
    endif()
    set(CPACK_DEBIAN_LIBRARY_PACKAGE_DEPENDS "${CMAKE_MATCH_1}")
  endif()
  # Its symbols file: every exported routine, since this version.
  if(component STREQUAL "library" AND CPACK_SUNCOORD_SYMBOLS)
    set(scratch "${CPACK_TEMPORARY_DIRECTORY}/gensymbols")
    file(MAKE_DIRECTORY "${scratch}/debian")
    file(WRITE "${scratch}/debian/control" "")
    # An existing output file would be taken as the basis of the new one.
    file(REMOVE "${CPACK_SUNCOORD_SYMBOLS}")
    execute_process(COMMAND "${CPACK_SUNCOORD_DPKG_GENSYMBOLS}" -p${package}
      -v${CPACK_PACKAGE_VERSION} -P${root} -O${CPACK_SUNCOORD_SYMBOLS} -q
      WORKING_DIRECTORY "${scratch}" RESULT_VARIABLE status)
    file(REMOVE_RECURSE "${scratch}")
    if(NOT status EQUAL 0)
      message(FATAL_ERROR "dpkg-gensymbols failed on ${root}")
    endif()
    # Builds against the library name its -dev package.
    file(READ "${CPACK_SUNCOORD_SYMBOLS}" symbols)
    string(FIND "${symbols}" "\n" end)
    math(EXPR start "${end} + 1")
    string(SUBSTRING "${symbols}" 0 ${start} first_line)
    string(SUBSTRING "${symbols}" ${start} -1 rest)
    file(WRITE "${CPACK_SUNCOORD_SYMBOLS}"
      "${first_line}* Build-Depends-Package: ${CPACK_SUNCOORD_DEV_PACKAGE}\n${rest}")
  endif()
endforeach()
