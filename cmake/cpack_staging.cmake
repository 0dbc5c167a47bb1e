# Run by CPack on the staging directory of each package, before the
# package is made (CPACK_PRE_BUILD_SCRIPTS): manual pages compressed with
# gzip -9n (no name, no time stamp), and for the Debian package its
# changelog as changelog.Debian.gz beside the copyright file and its
# lintian overrides.
if(CPACK_PACKAGING_INSTALL_PREFIX)
  set(staged "${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
else()
  set(staged "${CPACK_TEMPORARY_DIRECTORY}")
endif()
if(NOT CPACK_SUNCOORD_GZIP)
  message(STATUS "gzip not found: manual pages left uncompressed")
  return()
endif()

file(GLOB_RECURSE pages "${staged}/${CPACK_SUNCOORD_MANDIR}/man*/*.[1-9]")
foreach(page ${pages})
  execute_process(COMMAND "${CPACK_SUNCOORD_GZIP}" -9nf "${page}" RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "gzip failed on ${page}")
  endif()
endforeach()

if(CPACK_GENERATOR STREQUAL "DEB")
  set(changelog "${staged}/${CPACK_SUNCOORD_DOCDIR}/changelog.Debian")
  file(COPY_FILE "${CPACK_SUNCOORD_CHANGELOG}" "${changelog}")
  file(CHMOD "${changelog}" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
  execute_process(COMMAND "${CPACK_SUNCOORD_GZIP}" -9nf "${changelog}" RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "gzip failed on ${changelog}")
  endif()
endif()

# lintian's warnings that hold for a Debian archive's packages but not for
# this one package of a program with its library, made outside Debian.
if(CPACK_GENERATOR STREQUAL "DEB")
  set(overrides "# Made outside Debian: there is no ITP bug to close.\n")
  string(APPEND overrides "suncoord: initial-upload-closes-no-bugs\n")
  if(CPACK_SUNCOORD_SHARED)
    string(APPEND overrides
      "# One package holds the program, the shared library and the files to\n"
      "# build with, so it is not named after the soname and holds the link name.\n"
      "suncoord: package-name-doesnt-match-sonames libsuncoord1\n"
      "suncoord: link-to-shared-library-in-wrong-package *\n")
  endif()
  file(WRITE "${staged}/share/lintian/overrides/suncoord" "${overrides}")
endif()
