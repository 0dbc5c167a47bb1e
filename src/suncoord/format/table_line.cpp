// SPDX-License-Identifier: MIT
#include "suncoord/unfused.hpp"

#include "suncoord/format.hpp"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "suncoord/format/decimal.hpp"

namespace suncoord {

using namespace detail;

namespace {

// Field widths and decimals of the line.
constexpr int JD_WIDTH = 12;
constexpr int JD_DECIMALS = 1;
constexpr int COORDINATE_WIDTH = 10;
constexpr int COORDINATE_DECIMALS = 7;
constexpr int VELOCITY_WIDTH = 12;
constexpr int VELOCITY_DECIMALS = 9;

// The longest field: a sign, 309 integer digits, the point and 9 decimals.
constexpr std::size_t FIELD_MAX_LENGTH = 320;
static_assert(FIELD_MAX_LENGTH == fixed_decimal_max_length(VELOCITY_DECIMALS));

// Powers of ten for the decimals of the line.
constexpr std::uint64_t POWER_OF_TEN[10] = {1,      10,      100,      1000,      10000,
                                            100000, 1000000, 10000000, 100000000, 1000000000};

#if defined(__SIZEOF_INT128__)
// Unsigned 128-bit integers of GCC and Clang.
__extension__ typedef unsigned __int128 u128;

// The finite value |value| * 10^decimals rounded to an integer, ties to
// even, exactly: value = m 2^e with m an integer below 2^53, so the product
// m 10^decimals (below 2^77) shifted right by -e, with the bits shifted out
// deciding the rounding. False when the rounded integer is 2^64 or more or
// value is 2^53 or more; the caller then writes the value another way.
bool scaled_integer(double value, int decimals, std::uint64_t& scaled) {
    const BinaryValue binary = binary_value(value);
    const std::uint64_t m = binary.m;
    const int e = binary.e;
    if (e >= 0) {
        return false;
    }
    const unsigned shift = static_cast<unsigned>(-e);
    if (shift >= 128) {
        // Below 2^83 / 2^128: far below one half.
        scaled = 0;
        return true;
    }
    const u128 product = static_cast<u128>(m) * POWER_OF_TEN[decimals];
    u128 quotient = product >> shift;
    const u128 remainder = product - (quotient << shift);
    const u128 half = static_cast<u128>(1) << (shift - 1);
    if (remainder > half || (remainder == half && (quotient & 1) != 0)) {
        ++quotient;
    }
    if ((quotient >> 64) != 0) {
        return false;
    }
    scaled = static_cast<std::uint64_t>(quotient);
    return true;
}
#endif

// Writes the digits of scaled / 10^decimals with its sign at out: at least
// one digit before the point, exactly `decimals` after it. Returns the end.
char* put_scaled(char* out, bool negative, std::uint64_t scaled, int decimals) {
    char digits[32];
    char* first = digits + sizeof digits;
    for (int k = 0; k < decimals; ++k) {
        *--first = static_cast<char>('0' + scaled % 10);
        scaled /= 10;
    }
    *--first = '.';
    do {
        *--first = static_cast<char>('0' + scaled % 10);
        scaled /= 10;
    } while (scaled != 0);
    if (negative) {
        *--first = '-';
    }
    const auto length = static_cast<std::size_t>(digits + sizeof digits - first);
    std::memcpy(out, first, length);
    return out + length;
}

// Writes value as "%width.decimalsf" does at out, which has room for
// FIELD_MAX_LENGTH bytes; returns the end of the field.
char* put_fixed(char* out, double value, int width, int decimals) {
    char* end = nullptr;
    [[maybe_unused]] std::uint64_t scaled = 0;
    if (std::isnan(value)) {
        // Every NaN is -nan, whatever its sign bit: the spelling of the
        // classic table, whose NaNs are x86-64's default NaN (sign bit set);
        // AArch64, POWER and RISC-V make theirs with the sign bit clear.
        const char text[] = "-nan";
        std::memcpy(out, text, sizeof text - 1);
        end = out + (sizeof text - 1);
    } else if (std::isinf(value)) {
        const char* text = value < 0.0 ? "-inf" : "inf";
        const std::size_t length = std::strlen(text);
        std::memcpy(out, text, length);
        end = out + length;
    }
#if defined(__SIZEOF_INT128__)
    else if (scaled_integer(value, decimals, scaled)) {
        // The sign bit gives the sign, as printf writes -0.0 and negative
        // values that round to zero.
        end = put_scaled(out, std::signbit(value), scaled, decimals);
    }
#endif
    else {
#if SUNCOORD_HAVE_FLOAT_TO_CHARS
        end = std::to_chars(out, out + FIELD_MAX_LENGTH, value, std::chars_format::fixed,
                            decimals)
                  .ptr;
#else
        end = write_fixed_decimal(out, value, decimals);
#endif
    }
    const auto length = static_cast<int>(end - out);
    if (length >= width) {
        return end;
    }
    // Right-align: move the text to the end of the field, blanks before it.
    const auto padding = static_cast<std::size_t>(width - length);
    std::memmove(out + padding, out, static_cast<std::size_t>(length));
    std::memset(out, ' ', padding);
    return out + width;
}

// The classic line without its line feed at out (room for TABLE_LINE_MAX_LENGTH bytes);
// returns the end.
char* put_classic_fields(char* out, double jd, Vector3 position) {
    char* at = out;
    *at++ = ' ';
    at = put_fixed(at, jd, JD_WIDTH, JD_DECIMALS);
    *at++ = ' ';
    at = put_fixed(at, position.x, COORDINATE_WIDTH, COORDINATE_DECIMALS);
    *at++ = ' ';
    at = put_fixed(at, position.y, COORDINATE_WIDTH, COORDINATE_DECIMALS);
    *at++ = ' ';
    return put_fixed(at, position.z, COORDINATE_WIDTH, COORDINATE_DECIMALS);
}

std::size_t put_line(char* out, double jd, Vector3 position) {
    char* at = put_classic_fields(out, jd, position);
    *at++ = '\n';
    return static_cast<std::size_t>(at - out);
}

std::size_t put_line_with_velocity(char* out, double jd, Vector3 position, Vector3 velocity) {
    char* at = put_classic_fields(out, jd, position);
    *at++ = ' ';
    at = put_fixed(at, velocity.x, VELOCITY_WIDTH, VELOCITY_DECIMALS);
    *at++ = ' ';
    at = put_fixed(at, velocity.y, VELOCITY_WIDTH, VELOCITY_DECIMALS);
    *at++ = ' ';
    at = put_fixed(at, velocity.z, VELOCITY_WIDTH, VELOCITY_DECIMALS);
    *at++ = '\n';
    return static_cast<std::size_t>(at - out);
}

// Copies a finished line of length bytes into buffer as snprintf would.
int deliver(char* buffer, std::size_t size, const char* line, std::size_t length) {
    if (size > 0) {
        const std::size_t kept = length < size - 1 ? length : size - 1;
        std::memcpy(buffer, line, kept);
        buffer[kept] = '\0';
    }
    return static_cast<int>(length);
}

}  // namespace

int format_table_line(char* buffer, std::size_t size, double jd, Vector3 position) {
    if (size > TABLE_LINE_MAX_LENGTH) {
        const std::size_t length = put_line(buffer, jd, position);
        buffer[length] = '\0';
        return static_cast<int>(length);
    }
    // A small buffer: the line in full here, then as much as fits.
    char line[TABLE_LINE_MAX_LENGTH + 1];
    return deliver(buffer, size, line, put_line(line, jd, position));
}

int format_table_line_with_velocity(char* buffer, std::size_t size, double jd,
                                    Vector3 position, Vector3 velocity) {
    if (size > TABLE_LINE_WITH_VELOCITY_MAX_LENGTH) {
        const std::size_t length = put_line_with_velocity(buffer, jd, position, velocity);
        buffer[length] = '\0';
        return static_cast<int>(length);
    }
    char line[TABLE_LINE_WITH_VELOCITY_MAX_LENGTH + 1];
    return deliver(buffer, size, line, put_line_with_velocity(line, jd, position, velocity));
}

}  // namespace suncoord

#include "suncoord/unfused_end.hpp"
