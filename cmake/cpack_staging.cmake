# Run by CPack on the staging directory of each package, before the
# package is made (CPACK_PRE_BUILD_SCRIPTS): manual pages compressed with
# gzip -9n (no name, no time stamp), and for the Debian package its
# changelog as changelog.Debian.gz beside the copyright file.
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
