// SPDX-License-Identifier: MIT
// Decimal text of doubles from their exact value, for standard libraries without the
// floating-point std::to_chars (libc++ before 17, emscripten's): the same bytes as
// std::to_chars would write. Used by the table line and the records where
// SUNCOORD_HAVE_FLOAT_TO_CHARS is 0; always compiled and tested against std::to_chars.
#ifndef SUNCOORD_FORMAT_DECIMAL_HPP
#define SUNCOORD_FORMAT_DECIMAL_HPP

#include <cstddef>
#include <cstdint>

// Whether the standard library has the floating-point std::to_chars.
#if !defined(SUNCOORD_HAVE_FLOAT_TO_CHARS)
#include <charconv>
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
#define SUNCOORD_HAVE_FLOAT_TO_CHARS 1
#else
#define SUNCOORD_HAVE_FLOAT_TO_CHARS 0
#endif
#endif

namespace suncoord::detail {

// A finite double as m 2^e, m an integer below 2^53 (the significand with its hidden bit)
// and e from -1074 to 971; the sign is not kept.
struct BinaryValue {
    std::uint64_t m;
    int e;
};
BinaryValue binary_value(double value);

// The longest text of write_fixed_decimal with `decimals` decimals: a sign, 309 integer
// digits, the point and the decimals.
constexpr std::size_t fixed_decimal_max_length(int decimals) {
    return 1 + 309 + 1 + static_cast<std::size_t>(decimals);
}

// The longest text of write_shortest_decimal: "-2.2250738585072014e-308".
inline constexpr std::size_t SHORTEST_DECIMAL_MAX_LENGTH = 24;

// Writes the finite value with `decimals` (0 to 340) digits after the point at out, as
// printf's "%.*f" does in the C locale and std::to_chars(..., chars_format::fixed,
// decimals): the exact value rounded half to even, a '-' when the sign bit is set (also
// for -0.0 and for negative values that round to zero), no point when decimals is 0.
// Returns the end of the text; out has room for fixed_decimal_max_length(decimals) bytes.
char* write_fixed_decimal(char* out, double value, int decimals);

// Writes the finite value at out as std::to_chars(first, last, value) does: the fewest
// significant digits that read back (correctly rounded) to the same double, the nearest such
// decimal to the value (ties to an even last digit), in fixed or in scientific notation
// ("1e+22", "5e-324"), whichever is shorter (fixed on a tie; fixed writes an integer's
// exact digits). Returns the end; out has room for SHORTEST_DECIMAL_MAX_LENGTH bytes.
char* write_shortest_decimal(char* out, double value);

// Writes the finite value with `digits` (1 to 17) significant digits at out, as printf's
// "%.*g" does in the C locale: rounded half to even from the exact value, scientific
// ("1.5e+20", "1e-300") when the exponent is below -4 or at least digits, fixed
// otherwise, trailing zeros and a trailing point dropped. Returns the end; out has room
// for SHORTEST_DECIMAL_MAX_LENGTH bytes.
char* write_general_decimal(char* out, double value, int digits);

// Whether the decimal text [first, last) ("-12.5", "1e+20", "-0.000125") reads back as
// value (correctly rounded, whatever the locale); false for text of another form.
bool decimal_reads_back(const char* first, const char* last, double value);

}  // namespace suncoord::detail

#endif
