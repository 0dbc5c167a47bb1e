# SPDX-License-Identifier: MIT
# Installation, in three components, one for each Debian package
# (cmake/packaging.cmake):
#   library      the shared library (libsuncoord2), when one is built;
#   development  the headers, the static library or the shared library's
#                link name, the CMake package (target suncoord::core) and
#                the pkg-config file (libsuncoord-dev);
#   program      the program, its manual page, the README, the documents of
#                docs/ and the copyright file (suncoord), when the program
#                is built (SUNCOORD_BUILD_PROGRAM).
# Every directory comes from GNUInstallDirs. Tests that build programs
# against an installed copy are defined at the end.
include(CMakePackageConfigHelpers)

set(SUNCOORD_CMAKE_PACKAGE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/suncoord)

install(TARGETS suncoord_core
  EXPORT suncoordTargets
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT library
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT library
    NAMELINK_COMPONENT development
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT development)

# The public headers, in <includedir>/suncoord/; nothing else of src/ is
# installed.
install(FILES ${SUNCOORD_PUBLIC_HEADERS}
  DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/suncoord
  COMPONENT development)

install(EXPORT suncoordTargets
  NAMESPACE suncoord::
  DESTINATION ${SUNCOORD_CMAKE_PACKAGE_DIR}
  COMPONENT development)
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
  DESTINATION ${SUNCOORD_CMAKE_PACKAGE_DIR}
  COMPONENT development)

# pkg-config: the prefix is found from the file's own place (pcfiledir), so
# the file holds for any install prefix, DESTDIR or package staging
# directory. Directories given as absolute paths are written as they are.
if(IS_ABSOLUTE "${CMAKE_INSTALL_LIBDIR}")
  set(SUNCOORD_PC_PREFIX "${CMAKE_INSTALL_PREFIX}")
  set(SUNCOORD_PC_LIBDIR "${CMAKE_INSTALL_LIBDIR}")
else()
  file(RELATIVE_PATH suncoord_pc_up /prefix/${CMAKE_INSTALL_LIBDIR}/pkgconfig /prefix)
  string(REGEX REPLACE "/$" "" suncoord_pc_up "${suncoord_pc_up}")
  set(SUNCOORD_PC_PREFIX "\${pcfiledir}/${suncoord_pc_up}")
  set(SUNCOORD_PC_LIBDIR "\${prefix}/${CMAKE_INSTALL_LIBDIR}")
endif()
if(IS_ABSOLUTE "${CMAKE_INSTALL_INCLUDEDIR}")
  set(SUNCOORD_PC_INCLUDEDIR "${CMAKE_INSTALL_INCLUDEDIR}")
else()
  set(SUNCOORD_PC_INCLUDEDIR "\${prefix}/${CMAKE_INSTALL_INCLUDEDIR}")
endif()
# A shared library brings libm and the threads library along itself; a
# static one needs them named.
if(suncoord_core_type STREQUAL "SHARED_LIBRARY")
  set(SUNCOORD_PC_LIBS "-L\${libdir} -lsuncoord")
  set(SUNCOORD_PC_LIBS_PRIVATE "\nLibs.private: -lm -pthread")
  set(SUNCOORD_PC_CFLAGS "-I\${includedir} -DSUNCOORD_SHARED")
else()
  set(SUNCOORD_PC_LIBS "-L\${libdir} -lsuncoord -lm -pthread")
  set(SUNCOORD_PC_LIBS_PRIVATE "")
  set(SUNCOORD_PC_CFLAGS "-I\${includedir}")
endif()
configure_file(${PROJECT_SOURCE_DIR}/cmake/suncoord.pc.in
  ${PROJECT_BINARY_DIR}/suncoord.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/suncoord.pc
  DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig
  COMPONENT development)

# The program, its manual page and the documents it points to: the README
# and docs/ keep their places, so that their links hold. The manual page
# names the installed documentation directory.
if(SUNCOORD_BUILD_PROGRAM)
  install(TARGETS suncoord
    RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT program)
  set(SUNCOORD_DOC_DIR ${CMAKE_INSTALL_FULL_DOCDIR})
  configure_file(${PROJECT_SOURCE_DIR}/man/suncoord.1
    ${PROJECT_BINARY_DIR}/man/suncoord.1 @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/man/suncoord.1
    DESTINATION ${CMAKE_INSTALL_MANDIR}/man1
    COMPONENT program)
  # Whatever documents docs/ holds when configured, and their figures.
  file(GLOB suncoord_documents ${PROJECT_SOURCE_DIR}/docs/*.md ${PROJECT_SOURCE_DIR}/docs/*.png)
  install(FILES ${PROJECT_SOURCE_DIR}/README.md
    DESTINATION ${CMAKE_INSTALL_DOCDIR}
    COMPONENT program)
  install(FILES ${suncoord_documents}
    DESTINATION ${CMAKE_INSTALL_DOCDIR}/docs
    COMPONENT program)
  # The licence, in the machine-readable format of Debian.
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright
    DESTINATION ${CMAKE_INSTALL_DOCDIR}
    COMPONENT program)
else()
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright
    DESTINATION ${CMAKE_INSTALL_DOCDIR}
    COMPONENT development)
endif()

if(SUNCOORD_TESTS)
  # Every installed header compiles on its own (and twice in a row) as
  # C++17, the standard the library's interface asks for; the internal and
  # the program's headers as C++20. One source file per header that
  # includes nothing else, built with the project's warnings. suncoord/unfused.hpp
  # and suncoord/unfused_end.hpp open and close a source's arithmetic: one source
  # takes the pair twice, each around a function.
  file(GLOB_RECURSE suncoord_all_headers CONFIGURE_DEPENDS
    RELATIVE ${PROJECT_SOURCE_DIR}/src
    ${PROJECT_SOURCE_DIR}/src/*.hpp)
  set(suncoord_public_header_names)
  foreach(suncoord_header ${SUNCOORD_PUBLIC_HEADERS})
    get_filename_component(suncoord_header_name ${suncoord_header} NAME)
    list(APPEND suncoord_public_header_names suncoord/${suncoord_header_name})
  endforeach()
  list(APPEND suncoord_all_headers ${suncoord_public_header_names})
  list(REMOVE_DUPLICATES suncoord_all_headers)
  set(suncoord_public_header_sources)
  set(suncoord_internal_header_sources)
  foreach(suncoord_header ${suncoord_all_headers})
    if(suncoord_header STREQUAL "suncoord/unfused_end.hpp")
      continue()
    endif()
    string(MAKE_C_IDENTIFIER ${suncoord_header} suncoord_name)
    set(suncoord_source ${PROJECT_BINARY_DIR}/header_check/${suncoord_name}.cpp)
    if(suncoord_header STREQUAL "suncoord/unfused.hpp")
      # Each pair around a function, as in a source (clang warns of a pair around none).
      set(suncoord_pair "#include \"suncoord/unfused.hpp\"\ninline double unfused_check_@N@(double a, double b) { return a * b + a; }\n#include \"suncoord/unfused_end.hpp\"\n")
      string(REPLACE "@N@" 1 suncoord_first "${suncoord_pair}")
      string(REPLACE "@N@" 2 suncoord_second "${suncoord_pair}")
      file(CONFIGURE OUTPUT ${suncoord_source} CONTENT "${suncoord_first}${suncoord_second}")
    else()
      file(CONFIGURE OUTPUT ${suncoord_source}
        CONTENT "#include \"${suncoord_header}\"\n#include \"${suncoord_header}\"\n")
    endif()
    if(suncoord_header IN_LIST suncoord_public_header_names)
      list(APPEND suncoord_public_header_sources ${suncoord_source})
    else()
      list(APPEND suncoord_internal_header_sources ${suncoord_source})
    endif()
  endforeach()
  add_library(suncoord_header_check OBJECT ${suncoord_public_header_sources})
  set_target_properties(suncoord_header_check PROPERTIES CXX_STANDARD 17)
  add_library(suncoord_internal_header_check OBJECT ${suncoord_internal_header_sources})
  foreach(suncoord_check suncoord_header_check suncoord_internal_header_check)
    target_include_directories(${suncoord_check} PRIVATE ${PROJECT_SOURCE_DIR}/include
      ${PROJECT_SOURCE_DIR}/src
      ${PROJECT_BINARY_DIR}/include)
    target_link_libraries(${suncoord_check} PRIVATE suncoord_options)
  endforeach()

  # Programs built against an installed copy. One fixture installs this
  # build into a prefix inside the build tree; the tests then build the
  # example as C++17 with find_package and with pkg-config, run it for a few
  # dates and compare each line with the table line of the installed
  # program, and check the installed manual page.
  #
  # A second fixture configures the source tree again as a packager without
  # GoogleTest and Google Benchmark would (the library the other kind,
  # shared or static, and include and library directories of its own),
  # builds the default target and installs it; the same consumer tests run
  # on that copy, and for a shared library its exported symbols are checked.
  # A last test adds the source tree to another project with
  # add_subdirectory.
  # Exit status 77 means a tool is missing. They run the host's shell,
  # compiler and pkg-config on the installed copy, so a cross build (for
  # Windows) does not define them.
  if(NOT CMAKE_CROSSCOMPILING)
    set(suncoord_consumer_dir ${PROJECT_BINARY_DIR}/consumer)
    set(suncoord_consumer_test sh ${PROJECT_SOURCE_DIR}/cmake/consumer_test.sh)
    if(suncoord_core_type STREQUAL "SHARED_LIBRARY")
      set(suncoord_library_kind shared)
      set(suncoord_other_kind static)
    else()
      set(suncoord_library_kind static)
      set(suncoord_other_kind shared)
    endif()
    set(suncoord_common_env
      SUNCOORD_SOURCE_DIR=${PROJECT_SOURCE_DIR}
      SUNCOORD_VERSION=${PROJECT_VERSION}
      SUNCOORD_SOVERSION=${PROJECT_VERSION_MAJOR}
      SUNCOORD_CXX=${CMAKE_CXX_COMPILER}
      SUNCOORD_CMAKE=${CMAKE_COMMAND})
    set(suncoord_install_env ${suncoord_common_env}
      SUNCOORD_BUILD_DIR=${PROJECT_BINARY_DIR}
      SUNCOORD_PREFIX=${suncoord_consumer_dir}/prefix
      SUNCOORD_LIBRARY_KIND=${suncoord_library_kind}
      SUNCOORD_BINDIR=${CMAKE_INSTALL_BINDIR}
      SUNCOORD_LIBDIR=${CMAKE_INSTALL_LIBDIR}
      SUNCOORD_INCLUDEDIR=${CMAKE_INSTALL_INCLUDEDIR}
      SUNCOORD_MANDIR=${CMAKE_INSTALL_MANDIR}
      SUNCOORD_DOCDIR=${CMAKE_INSTALL_DOCDIR})
    set(suncoord_packager_env ${suncoord_common_env}
      SUNCOORD_BUILD_DIR=${suncoord_consumer_dir}/packager-build
      SUNCOORD_PREFIX=${suncoord_consumer_dir}/packager-prefix
      SUNCOORD_LIBRARY_KIND=${suncoord_other_kind}
      SUNCOORD_BINDIR=${CMAKE_INSTALL_BINDIR}
      SUNCOORD_LIBDIR=lib64
      SUNCOORD_FIND_BY_DIR=yes
      SUNCOORD_INCLUDEDIR=include/suncoord-${PROJECT_VERSION_MAJOR}
      SUNCOORD_MANDIR=${CMAKE_INSTALL_MANDIR}
      SUNCOORD_DOCDIR=${CMAKE_INSTALL_DOCDIR})

    add_test(NAME install.prefix COMMAND ${suncoord_consumer_test} install)
    set_tests_properties(install.prefix PROPERTIES LABELS package
      FIXTURES_SETUP suncoord_installed
      ENVIRONMENT "${suncoord_install_env}")
    add_test(NAME packager.configure_build_install
      COMMAND ${suncoord_consumer_test} packager ${suncoord_consumer_dir}/packager)
    set_tests_properties(packager.configure_build_install PROPERTIES LABELS package
      FIXTURES_SETUP suncoord_packager_installed
      ENVIRONMENT "${suncoord_packager_env}"
      TIMEOUT 900)
    add_test(NAME install.subproject
      COMMAND ${suncoord_consumer_test} subproject ${suncoord_consumer_dir}/subproject)
    set_tests_properties(install.subproject PROPERTIES LABELS package
      ENVIRONMENT "${suncoord_install_env}"
      TIMEOUT 900)
    # The exported symbols are those of a shared library.
    set(suncoord_install_modes find_package pkg_config man_page)
    set(suncoord_packager_modes find_package pkg_config)
    if(suncoord_library_kind STREQUAL "shared")
      list(APPEND suncoord_install_modes symbols)
    else()
      list(APPEND suncoord_packager_modes symbols)
    endif()
    foreach(suncoord_mode ${suncoord_install_modes})
      add_test(NAME install.${suncoord_mode}
        COMMAND ${suncoord_consumer_test} ${suncoord_mode} ${suncoord_consumer_dir}/${suncoord_mode})
      set_tests_properties(install.${suncoord_mode} PROPERTIES LABELS package
        FIXTURES_REQUIRED suncoord_installed
        ENVIRONMENT "${suncoord_install_env}"
        SKIP_RETURN_CODE 77)
    endforeach()
    foreach(suncoord_mode ${suncoord_packager_modes})
      add_test(NAME packager.${suncoord_mode}
        COMMAND ${suncoord_consumer_test} ${suncoord_mode}
                ${suncoord_consumer_dir}/packager-${suncoord_mode})
      set_tests_properties(packager.${suncoord_mode} PROPERTIES LABELS package
        FIXTURES_REQUIRED suncoord_packager_installed
        ENVIRONMENT "${suncoord_packager_env}"
        SKIP_RETURN_CODE 77)
    endforeach()
  endif()
endif()
