# SPDX-License-Identifier: MIT
# GoogleTest compiled with the project's own compiler from the sources that
# Debian's googletest package installs (/usr/src/googletest), for builds
# that cannot use the host's libraries: a cross build for Windows. Once this
# file is included, find_package(GTest) gives the targets GTest::gtest and
# GTest::gtest_main built here. Needs CMake 3.24 (OVERRIDE_FIND_PACKAGE).
# The Windows build includes it after project() through
# CMAKE_PROJECT_suncoord_INCLUDE (see mk/windows.mk).
cmake_minimum_required(VERSION 3.24)
include(FetchContent)

set(SUNCOORD_GOOGLETEST_SOURCE_DIR /usr/src/googletest CACHE PATH
    "GoogleTest sources (Debian: googletest)")
if(NOT EXISTS ${SUNCOORD_GOOGLETEST_SOURCE_DIR}/CMakeLists.txt)
  message(STATUS "GoogleTest sources not found in ${SUNCOORD_GOOGLETEST_SOURCE_DIR} "
          "(Debian: googletest)")
  return()
endif()

# GoogleTest alone, not installed with the project, linked statically.
set(BUILD_GMOCK OFF CACHE BOOL "Build GoogleMock" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "Install GoogleTest" FORCE)
set(gtest_force_shared_crt OFF CACHE BOOL "Use the shared C runtime" FORCE)
set(gtest_disable_pthreads OFF CACHE BOOL "Build GoogleTest without threads" FORCE)

FetchContent_Declare(GTest
  SOURCE_DIR ${SUNCOORD_GOOGLETEST_SOURCE_DIR}
  OVERRIDE_FIND_PACKAGE)
FetchContent_MakeAvailable(GTest)
