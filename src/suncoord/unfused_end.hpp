// SPDX-License-Identifier: MIT
// The last include of a source that began with suncoord/unfused.hpp: closes what it
// opened (clang's attribute and GCC's options are a stack that a source must leave as it
// found it).
#ifndef SUNCOORD_UNFUSED
#error "suncoord/unfused_end.hpp closes suncoord/unfused.hpp, included first"
#endif
#undef SUNCOORD_UNFUSED

#if defined(__clang__)
#if defined(__x86_64__) || defined(__i386__)
#pragma clang attribute pop
#endif
#elif defined(__GNUC__)
#pragma GCC pop_options
#endif
