// SPDX-License-Identifier: MIT
// Decimal text to double, correctly rounded (the double nearest the exact value, ties to
// even) on every platform and in every locale, whatever the number of digits: the
// library's own reader, for the program's answers and arguments and for the read-back of
// the decimal writer. Overflow gives +-inf, underflow the nearest subnormal or +-0.
// Thread-safe, no allocation, no errno.
#ifndef SUNCOORD_FORMAT_DECIMAL_READING_HPP
#define SUNCOORD_FORMAT_DECIMAL_READING_HPP

#include <cstddef>
#include <cstdint>

namespace suncoord::detail {

// The number (-1)^negative 0.I F x 10^exponent written as I.F: `integer` holds the
// integer_count digits before the point, `fraction` the fraction_count after it, both
// characters '0' to '9' (either may be empty). exponent is the decimal exponent, any
// value: it is combined with the digits' positions in saturating 64-bit arithmetic, so
// that the result is exact for any number of digits.
double decimal_to_double(bool negative, const char* integer, std::size_t integer_count,
                         const char* fraction, std::size_t fraction_count,
                         std::int64_t exponent);

// Reads the decimal number at the start of text: an optional sign, digits with at most
// one '.' among them (at least one digit), then optionally 'e' or 'E', an optional sign
// and digits. Returns the number of characters read, 0 if text does not start with such
// a number (value then untouched). No white space, hexadecimal, inf or nan: strtod's
// decimal form in the C locale.
std::size_t read_decimal(const char* text, double& value);

// Reads what strtod reads in the C locale, without its leading white space: the decimal
// form above, a hexadecimal one ("0x1.8p3", correctly rounded too), "inf", "infinity"
// or "nan", "nan(chars)", case-insensitive, each with an optional sign. Returns the
// number of characters read, 0 if none.
std::size_t read_c_number(const char* text, double& value);

}  // namespace suncoord::detail

#endif
