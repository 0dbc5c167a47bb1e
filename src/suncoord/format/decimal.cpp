// SPDX-License-Identifier: MIT
#include "suncoord/unfused.hpp"

#include "suncoord/format/decimal.hpp"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "suncoord/format/decimal_reading.hpp"

namespace suncoord::detail {

BinaryValue binary_value(double value) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    const auto biased_exponent = static_cast<int>((bits >> 52) & 0x7ff);
    std::uint64_t m = bits & ((std::uint64_t{1} << 52) - 1);
    int e = -1074;
    if (biased_exponent != 0) {
        m |= std::uint64_t{1} << 52;
        e = biased_exponent - 1075;
    }
    return BinaryValue{m, e};
}

namespace {

// The exact decimal digits of a finite |value| = m 2^e (m below 2^53): the integer
// N = m 5^-e when e < 0 (then |value| = N / 10^-e), or N = m 2^e. The digits of N, most
// significant first, without leading zeros ("0" for zero); `fraction`: how many of them
// are after the point.
struct ExactDecimal {
    // N has at most 16 + 751 digits (m 5^1074).
    static constexpr int MAX_DIGITS = 16 + 751;
    char digits[MAX_DIGITS + 1];
    int length;
    int fraction;
};

// A non-negative integer in base 10^9, least significant limb first.
class BigDecimal {
public:
    explicit BigDecimal(std::uint64_t value) {
        do {
            limbs_[count_++] = static_cast<std::uint32_t>(value % BASE);
            value /= BASE;
        } while (value != 0);
    }

    // *this *= factor, factor at most 2^32.
    void multiply(std::uint64_t factor) {
        std::uint64_t carry = 0;
        for (int k = 0; k < count_; ++k) {
            const std::uint64_t product = limbs_[k] * factor + carry;
            limbs_[k] = static_cast<std::uint32_t>(product % BASE);
            carry = product / BASE;
        }
        while (carry != 0) {
            limbs_[count_++] = static_cast<std::uint32_t>(carry % BASE);
            carry /= BASE;
        }
    }

    // The digits at out, without leading zeros; returns how many.
    int write_digits(char* out) const {
        char top[10];
        int top_length = 0;
        std::uint32_t limb = limbs_[count_ - 1];
        do {
            top[top_length++] = static_cast<char>('0' + limb % 10);
            limb /= 10;
        } while (limb != 0);
        int length = 0;
        while (top_length > 0) {
            out[length++] = top[--top_length];
        }
        for (int k = count_ - 2; k >= 0; --k) {
            limb = limbs_[k];
            for (int d = 8; d >= 0; --d) {
                out[length + d] = static_cast<char>('0' + limb % 10);
                limb /= 10;
            }
            length += 9;
        }
        return length;
    }

private:
    static constexpr std::uint64_t BASE = 1000000000;
    // 2^1024 and 2^53 5^1074 have fewer than 90 * 9 digits.
    std::uint32_t limbs_[90] = {};
    int count_ = 0;
};

void expand(double value, ExactDecimal& exact) {
    const BinaryValue binary = binary_value(value);
    const std::uint64_t m = binary.m;
    const int e = binary.e;
    BigDecimal n(m);
    exact.fraction = 0;
    if (m != 0 && e < 0) {
        exact.fraction = -e;
        int power = -e;
        for (; power >= 13; power -= 13) {
            n.multiply(1220703125);  // 5^13
        }
        std::uint64_t rest = 1;
        for (; power > 0; --power) {
            rest *= 5;
        }
        n.multiply(rest);
    } else if (m != 0) {
        int power = e;
        for (; power >= 32; power -= 32) {
            n.multiply(std::uint64_t{1} << 32);
        }
        n.multiply(std::uint64_t{1} << power);
    }
    exact.length = n.write_digits(exact.digits);
    exact.digits[exact.length] = '\0';
}

// Adds one to the decimal integer digits[0 .. length); returns the new length (one more
// when every digit was 9).
int increment(char* digits, int length) {
    for (int k = length - 1; k >= 0; --k) {
        if (digits[k] != '9') {
            ++digits[k];
            return length;
        }
        digits[k] = '0';
    }
    std::memmove(digits + 1, digits, static_cast<std::size_t>(length));
    digits[0] = '1';
    return length + 1;
}

// How the digits from `from` on compare with one half of a unit of the digit before:
// -1 below, 0 exactly one half, 1 above. Digits past the end are zeros.
int compare_with_half(const ExactDecimal& exact, int from) {
    if (from >= exact.length) {
        return -1;
    }
    if (from < 0) {
        // A leading zero is dropped first: below one half.
        return -1;
    }
    if (exact.digits[from] != '5') {
        return exact.digits[from] > '5' ? 1 : -1;
    }
    for (int k = from + 1; k < exact.length; ++k) {
        if (exact.digits[k] != '0') {
            return 1;
        }
    }
    return 0;
}

// Whether digits[0 .. count) times 10^exponent reads back as value.
bool reads_back(const char* digits, int count, int exponent, double value) {
    char text[32];
    std::memcpy(text, digits, static_cast<std::size_t>(count));
    std::snprintf(text + count, sizeof text - static_cast<std::size_t>(count), "e%d", exponent);
    double read = 0.0;
    read_decimal(text, read);
    return read == value;
}

char* put_exponent(char* out, int exponent) {
    *out++ = 'e';
    *out++ = exponent < 0 ? '-' : '+';
    const int magnitude = exponent < 0 ? -exponent : exponent;
    if (magnitude >= 100) {
        *out++ = static_cast<char>('0' + magnitude / 100);
    }
    *out++ = static_cast<char>('0' + magnitude / 10 % 10);
    *out++ = static_cast<char>('0' + magnitude % 10);
    return out;
}

}  // namespace

char* write_fixed_decimal(char* out, double value, int decimals) {
    ExactDecimal exact;
    expand(value, exact);
    if (std::signbit(value)) {
        *out++ = '-';
    }
    // The integer |value| 10^decimals, rounded: `kept` digits of the expansion, then
    // zeros.
    char scaled[ExactDecimal::MAX_DIGITS + 400];
    int length = 0;
    if (exact.fraction > decimals) {
        const int kept = exact.length - (exact.fraction - decimals);
        if (kept > 0) {
            std::memcpy(scaled, exact.digits, static_cast<std::size_t>(kept));
            length = kept;
        } else {
            scaled[0] = '0';
            length = 1;
        }
        const int half = compare_with_half(exact, kept);
        if (half > 0 || (half == 0 && (scaled[length - 1] - '0') % 2 != 0)) {
            length = increment(scaled, length);
        }
    } else {
        std::memcpy(scaled, exact.digits, static_cast<std::size_t>(exact.length));
        length = exact.length;
        if (!(length == 1 && scaled[0] == '0')) {
            std::memset(scaled + length, '0', static_cast<std::size_t>(decimals - exact.fraction));
            length += decimals - exact.fraction;
        }
    }
    // At least one digit before the point.
    if (length <= decimals) {
        const int zeros = decimals + 1 - length;
        std::memmove(scaled + zeros, scaled, static_cast<std::size_t>(length));
        std::memset(scaled, '0', static_cast<std::size_t>(zeros));
        length = decimals + 1;
    }
    const int whole = length - decimals;
    std::memcpy(out, scaled, static_cast<std::size_t>(whole));
    out += whole;
    if (decimals > 0) {
        *out++ = '.';
        std::memcpy(out, scaled + whole, static_cast<std::size_t>(decimals));
        out += decimals;
    }
    return out;
}

char* write_shortest_decimal(char* out, double value) {
    if (std::signbit(value)) {
        *out++ = '-';
        value = -value;
    }
    if (value == 0.0) {
        *out++ = '0';
        return out;
    }
    ExactDecimal exact;
    expand(value, exact);
    // value = d.ddd... 10^exponent.
    const int exponent = exact.length - 1 - exact.fraction;

    // The n-digit decimals next to the value: the truncation (exact when n reaches the
    // expansion's length) and the one a unit above it.
    char down[24];
    char up[24];
    const auto fits = [&](int n, bool& down_reads, bool& up_reads, int& up_length) {
        if (n >= exact.length) {
            std::memcpy(down, exact.digits, static_cast<std::size_t>(exact.length));
            std::memset(down + exact.length, '0', static_cast<std::size_t>(n - exact.length));
            down_reads = true;
            up_reads = false;
            up_length = 0;
            return true;
        }
        std::memcpy(down, exact.digits, static_cast<std::size_t>(n));
        std::memcpy(up, exact.digits, static_cast<std::size_t>(n));
        up_length = increment(up, n);
        down_reads = reads_back(down, n, exponent - n + 1, value);
        up_reads = reads_back(up, up_length, exponent - n + 1, value);
        return down_reads || up_reads;
    };
    // The fewest digits that read back: 17 always do, and n that do make n + 1 do.
    int low = 1;
    int high = 17;
    bool down_reads = false;
    bool up_reads = false;
    int up_length = 0;
    while (low < high) {
        const int middle = (low + high) / 2;
        if (fits(middle, down_reads, up_reads, up_length)) {
            high = middle;
        } else {
            low = middle + 1;
        }
    }
    const int n = low;
    fits(n, down_reads, up_reads, up_length);
    bool take_up = up_reads && !down_reads;
    if (up_reads && down_reads) {
        const int half = compare_with_half(exact, n);
        take_up = half > 0 || (half == 0 && (down[n - 1] - '0') % 2 != 0);
    }
    // The chosen digits without trailing zeros, and the exponent of the first.
    const char* digits = take_up ? up : down;
    int count = take_up ? up_length : n;
    const int first_exponent = exponent + (take_up && up_length > n ? 1 : 0);
    while (count > 1 && digits[count - 1] == '0') {
        --count;
    }

    // Scientific: d[.ddd]e+XX.
    char scientific[32];
    char* at = scientific;
    *at++ = digits[0];
    if (count > 1) {
        *at++ = '.';
        std::memcpy(at, digits + 1, static_cast<std::size_t>(count - 1));
        at += count - 1;
    }
    at = put_exponent(at, first_exponent);
    const auto scientific_length = static_cast<std::size_t>(at - scientific);

    // Fixed: an integer by its exact digits, otherwise the digits around the point.
    std::size_t fixed_length = 0;
    if (first_exponent >= 0 && count <= first_exponent + 1) {
        fixed_length = static_cast<std::size_t>(exact.length - exact.fraction);
    } else if (first_exponent >= 0) {
        fixed_length = static_cast<std::size_t>(count + 1);
    } else {
        fixed_length = static_cast<std::size_t>(1 - first_exponent + count);
    }
    if (scientific_length < fixed_length) {
        std::memcpy(out, scientific, scientific_length);
        return out + scientific_length;
    }
    if (first_exponent >= 0 && count <= first_exponent + 1) {
        std::memcpy(out, exact.digits, fixed_length);
        return out + fixed_length;
    }
    if (first_exponent >= 0) {
        const auto whole = static_cast<std::size_t>(first_exponent + 1);
        std::memcpy(out, digits, whole);
        out += whole;
        *out++ = '.';
        std::memcpy(out, digits + whole, static_cast<std::size_t>(count) - whole);
        return out + (static_cast<std::size_t>(count) - whole);
    }
    *out++ = '0';
    *out++ = '.';
    std::memset(out, '0', static_cast<std::size_t>(-first_exponent - 1));
    out += -first_exponent - 1;
    std::memcpy(out, digits, static_cast<std::size_t>(count));
    return out + count;
}

char* write_general_decimal(char* out, double value, int digits) {
    if (std::signbit(value)) {
        *out++ = '-';
    }
    if (value == 0.0) {
        *out++ = '0';
        return out;
    }
    ExactDecimal exact;
    expand(value, exact);
    // The value rounded to `digits` significant digits: kept[0 .. digits) 10^(exponent -
    // digits + 1).
    int exponent = exact.length - 1 - exact.fraction;
    char kept[24];
    if (exact.length <= digits) {
        std::memcpy(kept, exact.digits, static_cast<std::size_t>(exact.length));
        std::memset(kept + exact.length, '0', static_cast<std::size_t>(digits - exact.length));
    } else {
        std::memcpy(kept, exact.digits, static_cast<std::size_t>(digits));
        const int half = compare_with_half(exact, digits);
        if ((half > 0 || (half == 0 && (kept[digits - 1] - '0') % 2 != 0)) &&
            increment(kept, digits) > digits) {
            ++exponent;  // 99...9 became 100...0: its first `digits` digits are kept
        }
    }
    int count = digits;  // without the trailing zeros
    while (count > 1 && kept[count - 1] == '0') {
        --count;
    }
    if (exponent < -4 || exponent >= digits) {
        *out++ = kept[0];
        if (count > 1) {
            *out++ = '.';
            std::memcpy(out, kept + 1, static_cast<std::size_t>(count - 1));
            out += count - 1;
        }
        return put_exponent(out, exponent);
    }
    if (exponent >= 0) {
        const int whole = exponent + 1;
        std::memcpy(out, kept, static_cast<std::size_t>(whole));
        out += whole;
        if (count > whole) {
            *out++ = '.';
            std::memcpy(out, kept + whole, static_cast<std::size_t>(count - whole));
            out += count - whole;
        }
        return out;
    }
    *out++ = '0';
    *out++ = '.';
    std::memset(out, '0', static_cast<std::size_t>(-exponent - 1));
    out += -exponent - 1;
    std::memcpy(out, kept, static_cast<std::size_t>(count));
    return out + count;
}

bool decimal_reads_back(const char* first, const char* last, double value) {
    // The same number without its point: [-]digits e exponent, which no locale reads
    // otherwise.
    char text[80];
    char* at = text;
    const char* in = first;
    if (in != last && *in == '-') {
        *at++ = *in++;
    }
    int decimals = 0;
    bool after_point = false;
    for (; in != last && *in != 'e'; ++in) {
        if (*in == '.') {
            after_point = true;
            continue;
        }
        if (*in < '0' || *in > '9' || at == text + 40) {
            return false;
        }
        *at++ = *in;
        decimals += after_point ? 1 : 0;
    }
    int exponent = 0;
    if (in != last) {
        ++in;
        const bool negative = in != last && *in == '-';
        if (in != last && (*in == '-' || *in == '+')) {
            ++in;
        }
        if (in == last) {
            return false;
        }
        for (; in != last; ++in) {
            if (*in < '0' || *in > '9' || exponent > 100000) {
                return false;
            }
            exponent = exponent * 10 + (*in - '0');
        }
        exponent = negative ? -exponent : exponent;
    }
    const int scale = exponent - decimals;
    *at++ = 'e';
    *at++ = scale < 0 ? '-' : '+';
    char reversed[8];
    int length = 0;
    for (int magnitude = scale < 0 ? -scale : scale; length == 0 || magnitude != 0;
         magnitude /= 10) {
        reversed[length++] = static_cast<char>('0' + magnitude % 10);
    }
    while (length > 0) {
        *at++ = reversed[--length];
    }
    *at = '\0';
    double read = 0.0;
    const std::size_t read_length = read_decimal(text, read);
    return read_length == static_cast<std::size_t>(at - text) && read == value;
}

}  // namespace suncoord::detail

#include "suncoord/unfused_end.hpp"
