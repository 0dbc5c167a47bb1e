// SPDX-License-Identifier: MIT
// SUNCOORD_API marks the routines of the installed library. In a shared
// build they are the only symbols the library exports; in a static build
// the mark has no effect. SUNCOORD_DEPRECATED marks those kept for one
// more version.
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

// SUNCOORD_DEPRECATED marks what the next major version removes; a caller is warned.
// The library itself and its own tests define SUNCOORD_ALLOW_DEPRECATED.
#if defined(SUNCOORD_ALLOW_DEPRECATED)
#  define SUNCOORD_DEPRECATED(replacement)
#else
#  define SUNCOORD_DEPRECATED(replacement) [[deprecated("use " replacement)]]
#endif

#endif
