# SPDX-License-Identifier: MIT
# suncoord in a build of its own or inside another project (add_subdirectory
# or FetchContent). In a build of its own it sets the build type (Release
# unless one is given), defines its tests (BUILD_TESTING, with GoogleTest),
# builds the program and has install rules and packages. Inside another
# project it leaves the build type, BUILD_SHARED_LIBS and the tests to that
# project, and builds and installs only what that project asks for:
#   SUNCOORD_BUILD_PROGRAM  the program suncoord in the default target
#   SUNCOORD_INSTALL        the install rules of the library, its headers,
#                           CMake and pkg-config files (and of the program,
#                           the manual page and the documents when it is
#                           built)
# Both are ON in a build of its own and OFF inside another project. The
# library target suncoord::core is always there.
set(SUNCOORD_TOP_LEVEL ${PROJECT_IS_TOP_LEVEL})

option(SUNCOORD_BUILD_PROGRAM "Build the program suncoord in the default target"
  ${PROJECT_IS_TOP_LEVEL})
option(SUNCOORD_INSTALL "Install suncoord's files" ${PROJECT_IS_TOP_LEVEL})

if(SUNCOORD_TOP_LEVEL)
  if(NOT CMAKE_BUILD_TYPE AND NOT CMAKE_CONFIGURATION_TYPES)
    set(CMAKE_BUILD_TYPE Release CACHE STRING "Build type" FORCE)
  endif()
  # Inside another project that project's BUILD_SHARED_LIBS decides.
  option(BUILD_SHARED_LIBS "Build libsuncoord as a shared library" OFF)
endif()

# Tests: only in a build of its own (BUILD_TESTING, on by default), and only
# with GoogleTest. Without it no test is defined, so that
# `ctest --no-tests=error` (make test) fails.
set(SUNCOORD_TESTS OFF)
if(SUNCOORD_TOP_LEVEL)
  # CTest's dashboard targets (Experimental, Nightly, ...) are not wanted.
  set_property(GLOBAL PROPERTY CTEST_TARGETS_ADDED 1)
  include(CTest)
  if(BUILD_TESTING)
    find_package(GTest QUIET)
    if(GTest_FOUND)
      set(SUNCOORD_TESTS ON)
    else()
      message(NOTICE "GoogleTest not found (Debian: libgtest-dev): tests are not built")
    endif()
  endif()
endif()
