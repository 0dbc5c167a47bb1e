# SPDX-License-Identifier: MIT
# Cross build for 64-bit Windows with mingw-w64, posix threads variant
# (Debian: g++-mingw-w64-x86-64-posix); the programs run here under Wine
# (Debian: wine, wine64).
#
#   cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-mingw-w64-x86_64.cmake
#
# The executables link the C and C++ runtimes statically, so they need no
# DLL besides those of Windows itself.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(SUNCOORD_MINGW_TARGET x86_64-w64-mingw32)
set(SUNCOORD_MINGW_SYSROOT /usr/${SUNCOORD_MINGW_TARGET})

set(CMAKE_C_COMPILER ${SUNCOORD_MINGW_TARGET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${SUNCOORD_MINGW_TARGET}-g++-posix)
set(CMAKE_RC_COMPILER ${SUNCOORD_MINGW_TARGET}-windres)

# Libraries, headers and CMake packages come from the target's tree only;
# programs run during the build are the host's.
set(CMAKE_FIND_ROOT_PATH ${SUNCOORD_MINGW_SYSROOT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# pkg-config sees the target's .pc files and never the host's.
set(ENV{PKG_CONFIG_LIBDIR}
    "${SUNCOORD_MINGW_SYSROOT}/lib/pkgconfig:${SUNCOORD_MINGW_SYSROOT}/share/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")

# Static C, C++ and thread runtimes.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static-libgcc -static-libstdc++")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-static-libgcc -static-libstdc++")

# Programs of the build (tests, test discovery) run under Wine
# (cmake/wine_run.sh), in a Wine prefix of the build tree's own, without
# Wine's diagnostics.
find_program(SUNCOORD_WINE NAMES wine wine64)
if(SUNCOORD_WINE)
  if(NOT SUNCOORD_WINEPREFIX)
    set(SUNCOORD_WINEPREFIX ${CMAKE_BINARY_DIR}/wine-prefix CACHE PATH
        "Wine prefix for the programs of the build")
  endif()
  set(CMAKE_CROSSCOMPILING_EMULATOR
      ${CMAKE_COMMAND} -E env WINEPREFIX=${SUNCOORD_WINEPREFIX} WINEDEBUG=-all
      sh ${CMAKE_CURRENT_LIST_DIR}/wine_run.sh)
endif()
