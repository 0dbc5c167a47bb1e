# Installation: the program, the static library with its public headers, a
# CMake package (target suncoord::core), a pkg-config file and the manual page.
# Tests that build programs against an installed copy are defined at the end.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(SUNCOORD_CMAKE_PACKAGE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/suncoord)

# The static library carries its build options as a link-only dependency, so
# they go into the export set too; they give a consumer no compile flags.
set_target_properties(suncoord_options PROPERTIES EXPORT_NAME options)

install(TARGETS suncoord_core suncoord_options
  EXPORT suncoordTargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(TARGETS suncoord RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# Public headers keep their subsystem folders: include/suncoord/<subsystem>/,
# the include directory that the library target names for an installed copy.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/src/suncoord
  DESTINATION include
  FILES_MATCHING PATTERN "*.hpp")

install(EXPORT suncoordTargets
  NAMESPACE suncoord::
  DESTINATION ${SUNCOORD_CMAKE_PACKAGE_DIR})
configure_package_config_file(
  ${PROJECT_SOURCE_DIR}/cmake/suncoordConfig.cmake.in
  ${PROJECT_BINARY_DIR}/suncoordConfig.cmake
  INSTALL_DESTINATION ${SUNCOORD_CMAKE_PACKAGE_DIR})
write_basic_package_version_file(
  ${PROJECT_BINARY_DIR}/suncoordConfigVersion.cmake
  VERSION ${PROJECT_VERSION}
  COMPATIBILITY SameMajorVersion)
install(FILES
  ${PROJECT_BINARY_DIR}/suncoordConfig.cmake
  ${PROJECT_BINARY_DIR}/suncoordConfigVersion.cmake
  DESTINATION ${SUNCOORD_CMAKE_PACKAGE_DIR})

# pkg-config: the prefix is the one given at install time (cmake --install
# --prefix), so the file is written when the install runs.
if(IS_ABSOLUTE "${CMAKE_INSTALL_LIBDIR}")
  set(SUNCOORD_PC_LIBDIR "${CMAKE_INSTALL_LIBDIR}")
else()
  set(SUNCOORD_PC_LIBDIR "\${prefix}/${CMAKE_INSTALL_LIBDIR}")
endif()
set(SUNCOORD_PC_PREFIX "@SUNCOORD_PC_PREFIX@")
configure_file(${PROJECT_SOURCE_DIR}/cmake/suncoord.pc.in
  ${PROJECT_BINARY_DIR}/suncoord.pc.in @ONLY)
install(CODE "
  set(SUNCOORD_PC_PREFIX \"\${CMAKE_INSTALL_PREFIX}\")
  configure_file(\"${PROJECT_BINARY_DIR}/suncoord.pc.in\"
    \"${PROJECT_BINARY_DIR}/suncoord.pc\" @ONLY)
")
install(FILES ${PROJECT_BINARY_DIR}/suncoord.pc
  DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)

install(FILES ${PROJECT_SOURCE_DIR}/man/suncoord.1
  DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

if(SUNCOORD_BUILD_TESTS)
  # Every public header compiles on its own (and twice in a row): one source
  # file per header that includes nothing else, built with the project's
  # warnings.
  file(GLOB_RECURSE suncoord_public_headers CONFIGURE_DEPENDS
    RELATIVE ${PROJECT_SOURCE_DIR}/src
    ${PROJECT_SOURCE_DIR}/src/suncoord/*.hpp)
  set(suncoord_header_sources)
  foreach(suncoord_header ${suncoord_public_headers})
    string(MAKE_C_IDENTIFIER ${suncoord_header} suncoord_name)
    set(suncoord_source ${PROJECT_BINARY_DIR}/header_check/${suncoord_name}.cpp)
    file(CONFIGURE OUTPUT ${suncoord_source}
      CONTENT "#include \"${suncoord_header}\"\n#include \"${suncoord_header}\"\n")
    list(APPEND suncoord_header_sources ${suncoord_source})
  endforeach()
  add_library(suncoord_header_check OBJECT ${suncoord_header_sources})
  target_include_directories(suncoord_header_check PRIVATE ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(suncoord_header_check PRIVATE suncoord_options)

  # Programs built against an installed copy. One fixture installs the whole
  # project into a prefix inside the build tree; the tests then build the
  # example with find_package and with pkg-config, run it for a few dates and
  # compare each line with the table line of the installed program, and check
  # the installed manual page. Exit status 77 means a tool is missing.
  set(suncoord_consumer_dir ${PROJECT_BINARY_DIR}/consumer)
  set(suncoord_consumer_test sh ${PROJECT_SOURCE_DIR}/cmake/consumer_test.sh)
  set(suncoord_consumer_env
    SUNCOORD_BUILD_DIR=${PROJECT_BINARY_DIR}
    SUNCOORD_SOURCE_DIR=${PROJECT_SOURCE_DIR}
    SUNCOORD_PREFIX=${suncoord_consumer_dir}/prefix
    SUNCOORD_LIBDIR=${CMAKE_INSTALL_LIBDIR}
    SUNCOORD_MANDIR=${CMAKE_INSTALL_MANDIR}
    SUNCOORD_VERSION=${PROJECT_VERSION}
    SUNCOORD_CXX=${CMAKE_CXX_COMPILER}
    SUNCOORD_CMAKE=${CMAKE_COMMAND})
  add_test(NAME install.prefix COMMAND ${suncoord_consumer_test} install)
  set_tests_properties(install.prefix PROPERTIES
    FIXTURES_SETUP suncoord_installed)
  foreach(suncoord_mode find_package pkg_config man_page)
    add_test(NAME install.${suncoord_mode}
      COMMAND ${suncoord_consumer_test} ${suncoord_mode} ${suncoord_consumer_dir}/${suncoord_mode})
    set_tests_properties(install.${suncoord_mode} PROPERTIES
      FIXTURES_REQUIRED suncoord_installed
      SKIP_RETURN_CODE 77)
  endforeach()
  foreach(suncoord_test install.prefix install.find_package install.pkg_config install.man_page)
    set_property(TEST ${suncoord_test} PROPERTY ENVIRONMENT ${suncoord_consumer_env})
  endforeach()
endif()
