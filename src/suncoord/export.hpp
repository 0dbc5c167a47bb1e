// SPDX-License-Identifier: MIT
// SUNCOORD_API marks the routines of the installed library. In a shared
// build they are the only symbols the library exports; in a static build
// the mark has no effect.
#ifndef SUNCOORD_EXPORT_HPP
#define SUNCOORD_EXPORT_HPP

#if defined(SUNCOORD_SHARED)
#  if defined(_WIN32)
#    if defined(SUNCOORD_BUILDING)
#      define SUNCOORD_API __declspec(dllexport)
#    else
#      define SUNCOORD_API __declspec(dllimport)
#    endif
#  else
#    define SUNCOORD_API __attribute__((visibility("default")))
#  endif
#else
#  define SUNCOORD_API
#endif

#endif
