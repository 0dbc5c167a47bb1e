// SPDX-License-Identifier: MIT
// The decimal reader. A number is D 10^E with D the integer of its significant digits.
// Three ways to its double, the first that applies:
//  - D below 10^15 and |E| <= 22: D and 10^|E| are doubles, and one product or quotient
//    rounds correctly;
//  - the first 19 digits times 10^E from a table of heads and tails, within 2^-101.9 (or
//    2^-59.7 when digits were dropped; proven in src/suncoord/math/proofs), when both ends
//    of an interval of 2^-101 (2^-59) round to the same normal double;
//  - otherwise exactly: from that approximation, the double whose midpoints with its
//    neighbours bracket D 10^E, each comparison made on integers (D 5^E against the
//    midpoint's significand times powers of 2 and 5); ties go to the even significand.
// Beyond 800 significant digits the rest is replaced by one nonzero digit: a midpoint of
// two doubles has at most 767 significant digits, so the rounding stays the same.
#include "suncoord/unfused.hpp"

#include "suncoord/format/decimal_reading.hpp"

#include <limits>

#include "suncoord/format/powers_of_ten.hpp"
#include "suncoord/math/double_double.hpp"

namespace suncoord::detail {

namespace {

// Beyond this decimal or binary exponent, once combined with the digits' positions, a
// number of at most MAX_DIGITS + 1 significant digits is zero or infinite.
constexpr std::int64_t EXPONENT_LIMIT = 10000000;
// An exponent's digits are read up to this value; beyond it they saturate. Texts are
// shorter than 10^17 characters, so a saturated exponent stays beyond any position.
constexpr std::int64_t EXPONENT_READ_LIMIT = 100000000000000000;
constexpr std::size_t MAX_DIGITS = 800;

using dd::from_bits;
using dd::to_bits;

constexpr std::uint64_t INFINITY_BITS = 0x7ff0000000000000u;
constexpr std::uint64_t LARGEST_BITS = 0x7fefffffffffffffu;

// ---- Unsigned integers of up to 160 words of 32 bits, least significant first.
struct Big {
    static constexpr int CAPACITY = 160;
    std::uint32_t w[CAPACITY];
    int size = 0;

    void set(std::uint64_t v) {
        size = 0;
        while (v != 0) {
            w[size++] = static_cast<std::uint32_t>(v);
            v >>= 32;
        }
    }
    // this = this m + a.
    void multiply_add(std::uint32_t m, std::uint32_t a) {
        std::uint64_t carry = a;
        for (int j = 0; j < size; ++j) {
            const std::uint64_t t = std::uint64_t{w[j]} * m + carry;
            w[j] = static_cast<std::uint32_t>(t);
            carry = t >> 32;
        }
        if (carry != 0 && size < CAPACITY) {
            w[size++] = static_cast<std::uint32_t>(carry);
        }
    }
    void multiply_power_of_five(std::int64_t k) {
        for (; k >= 13; k -= 13) {
            multiply_add(1220703125u, 0);  // 5^13
        }
        std::uint32_t rest = 1;
        for (; k > 0; --k) {
            rest *= 5;
        }
        multiply_add(rest, 0);
    }
    void shift_left(std::int64_t bits) {
        if (size == 0 || bits == 0) {
            return;
        }
        const int words = static_cast<int>(bits / 32);
        const int offset = static_cast<int>(bits % 32);
        int new_size = size + words + 1;
        if (new_size > CAPACITY) {
            new_size = CAPACITY;  // not reached: the two sides compared are of one size
        }
        for (int j = new_size - 1; j >= 0; --j) {
            const int from = j - words;
            std::uint64_t v = 0;
            if (from >= 0 && from < size) {
                v = std::uint64_t{w[from]} << offset;
            }
            if (offset != 0 && from - 1 >= 0 && from - 1 < size) {
                v |= std::uint64_t{w[from - 1]} >> (32 - offset);
            }
            w[j] = static_cast<std::uint32_t>(v);
        }
        size = new_size;
        while (size > 0 && w[size - 1] == 0) {
            --size;
        }
    }
};

int compare(const Big& a, const Big& b) {
    if (a.size != b.size) {
        return a.size < b.size ? -1 : 1;
    }
    for (int j = a.size - 1; j >= 0; --j) {
        if (a.w[j] != b.w[j]) {
            return a.w[j] < b.w[j] ? -1 : 1;
        }
    }
    return 0;
}

// The significant digits of a number, at most MAX_DIGITS + 1 of them, and its exponent.
struct Digits {
    char d[MAX_DIGITS + 1];
    std::size_t count;
    std::int64_t exponent;  // value = d 10^exponent, d read as an integer
};

// D 10^E compared with n 2^p: -1, 0 or 1.
int compare_with(const Big& D, std::int64_t E, std::uint64_t n, std::int64_t p) {
    Big left = D;
    Big right;
    right.set(n);
    if (E >= 0) {
        left.multiply_power_of_five(E);
    } else {
        right.multiply_power_of_five(-E);
    }
    const std::int64_t d = E - p;
    if (d >= 0) {
        left.shift_left(d);
    } else {
        right.shift_left(-d);
    }
    return compare(left, right);
}

double next_up(double a) { return from_bits(to_bits(a) + 1); }
double next_down(double a) { return from_bits(to_bits(a) - 1); }

// The double nearest D 10^E (D > 0), starting from the approximation a (finite, >= 0).
double round_exactly(const Big& D, std::int64_t E, double a) {
    for (;;) {
        const std::uint64_t u = to_bits(a);
        if (u == 0) {
            // Above 2^-1075, the least subnormal; at or below it, zero (a tie goes to 0).
            if (compare_with(D, E, 1, -1075) > 0) {
                a = from_bits(1);
                continue;
            }
            return 0.0;
        }
        const int biased = static_cast<int>(u >> 52);
        const std::uint64_t fraction = u & 0xfffffffffffffu;
        const std::uint64_t M = biased == 0 ? fraction : fraction | (std::uint64_t{1} << 52);
        const std::int64_t q = biased == 0 ? -1074 : biased - 1075;  // a = M 2^q
        const bool even = (M & 1u) == 0;
        const int above = compare_with(D, E, 2 * M + 1, q - 1);
        if (above > 0) {
            if (u == LARGEST_BITS) {
                return from_bits(INFINITY_BITS);
            }
            a = next_up(a);
            continue;
        }
        if (above == 0) {
            return even ? a : next_up(a);
        }
        // The midpoint below: a binade's first double has a neighbour half as far below.
        const bool binade_start = fraction == 0 && biased > 1;
        const int below = binade_start ? compare_with(D, E, 4 * M - 1, q - 2)
                                       : compare_with(D, E, 2 * M - 1, q - 1);
        if (below < 0) {
            a = next_down(a);
            continue;
        }
        if (below == 0) {
            return even ? a : next_down(a);
        }
        return a;
    }
}

const powers_of_ten::Power& power(std::int64_t k) {
    return powers_of_ten::POWERS[k - powers_of_ten::POWER_OF_TEN_MIN];
}

double positive_value(const Digits& digits) {
    const std::size_t n = digits.count;
    const std::int64_t E = digits.exponent;
    // D < 10^n: at most 10^(n + E); at least 10^(n - 1 + E).
    if (static_cast<std::int64_t>(n) - 1 + E >= 309) {
        return from_bits(INFINITY_BITS);
    }
    if (static_cast<std::int64_t>(n) + E <= -325) {
        return 0.0;  // below 10^-325, under half the least subnormal
    }
    // The first (up to) 19 digits.
    const std::size_t head = n < 19 ? n : 19;
    std::uint64_t w = 0;
    for (std::size_t j = 0; j < head; ++j) {
        w = w * 10 + static_cast<std::uint64_t>(digits.d[j] - '0');
    }
    const std::int64_t head_exponent = E + static_cast<std::int64_t>(n - head);
    if (n <= 15 && E >= -22 && E <= 22) {
        const double wd = static_cast<double>(w);  // exact
        return E >= 0 ? wd * power(E).hi : wd / power(-E).hi;
    }
    double approximation = 0.0;
    const double w_hi = static_cast<double>(w);
    if (head_exponent >= powers_of_ten::POWER_OF_TEN_MIN &&
        head_exponent <= powers_of_ten::POWER_OF_TEN_MAX) {
        // w = w_hi + w_lo exactly (|w_lo| <= 2^10).
        const std::uint64_t w_hi_integer = static_cast<std::uint64_t>(w_hi);
        const double w_lo = w >= w_hi_integer ? static_cast<double>(w - w_hi_integer)
                                              : -static_cast<double>(w_hi_integer - w);
        const powers_of_ten::Power& t = power(head_exponent);
        approximation = w_hi * t.hi;
        // Above 10^250 the product is taken 2^-200 times smaller, so that Dekker's split
        // does not overflow; scaling by a power of two changes no rounding.
        const bool scaled = head_exponent > 250;
        const double t_hi = scaled ? t.hi * 0x1p-200 : t.hi;
        const double t_lo = scaled ? t.lo * 0x1p-200 : t.lo;
        const dd::DoubleDouble product = dd::two_prod(w_hi, t_hi);
        const double p = product.hi;
        double e = product.lo;
        e += w_hi * t_lo + w_lo * t_hi;
        const double hi = p + e;
        const double lo = e - (hi - p);
        if (hi >= 0x1p-1021 && hi <= 0x1.fffffffffffffp+823) {
            const double margin = hi * (n > 19 ? 0x1p-59 : 0x1p-101);
            const double up = hi + (lo + margin);
            const double down = hi + (lo - margin);
            if (up == down) {
                const double result = scaled ? up * 0x1p+200 : up;
                if (to_bits(result) < INFINITY_BITS) {
                    return result;
                }
            }
        }
    } else if (head_exponent < powers_of_ten::POWER_OF_TEN_MIN) {
        approximation = (w_hi * power(head_exponent + 290).hi) * power(-290).hi;
    } else {
        approximation = (w_hi * power(head_exponent - 300).hi) * power(300).hi;
    }
    if (!(approximation < 0x1.fffffffffffffp+1023)) {
        approximation = from_bits(LARGEST_BITS);
    }
    if (!(approximation >= 0.0)) {
        approximation = 0.0;
    }
    // D, nine digits at a time.
    Big D;
    D.set(0);
    for (std::size_t j = 0; j < n;) {
        std::uint32_t chunk = 0;
        std::uint32_t scale = 1;
        for (int k = 0; k < 9 && j < n; ++k, ++j) {
            chunk = chunk * 10 + static_cast<std::uint32_t>(digits.d[j] - '0');
            scale *= 10;
        }
        D.multiply_add(scale, chunk);
    }
    return round_exactly(D, E, approximation);
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

int hex_digit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Whether text starts with word (lower case), ignoring case.
bool starts_with(const char* text, const char* word) {
    for (; *word != '\0'; ++text, ++word) {
        if (lower(*text) != *word) {
            return false;
        }
    }
    return true;
}

// a + b, saturated to the range of std::int64_t.
std::int64_t add_saturated(std::int64_t a, std::int64_t b) {
    constexpr std::int64_t MAX = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t MIN = std::numeric_limits<std::int64_t>::min();
    if (b > 0 && a > MAX - b) {
        return MAX;
    }
    if (b < 0 && a < MIN - b) {
        return MIN;
    }
    return a + b;
}

// A count of characters as a signed exponent, saturated.
std::int64_t signed_count(std::size_t n) {
    constexpr auto MAX = static_cast<std::size_t>(std::numeric_limits<std::int64_t>::max());
    return n > MAX ? std::numeric_limits<std::int64_t>::max() : static_cast<std::int64_t>(n);
}

std::int64_t clamp_exponent(std::int64_t e) {
    return e > EXPONENT_LIMIT ? EXPONENT_LIMIT : e < -EXPONENT_LIMIT ? -EXPONENT_LIMIT : e;
}

// Reads [+-]digits at text (at least one digit), saturating beyond
// +-EXPONENT_READ_LIMIT; the number of characters read, 0 if none.
std::size_t read_exponent(const char* text, std::int64_t& exponent) {
    std::size_t i = 0;
    const bool negative = text[0] == '-';
    if (text[0] == '+' || text[0] == '-') {
        ++i;
    }
    if (!is_digit(text[i])) {
        return 0;
    }
    std::int64_t e = 0;
    for (; is_digit(text[i]); ++i) {
        if (e <= EXPONENT_READ_LIMIT) {
            e = e * 10 + (text[i] - '0');
        }
    }
    exponent = negative ? -e : e;
    return i;
}

// m 2^e (m < 2^64, plus a nonzero part below m's last bit when sticky) rounded to the
// nearest double.
double binary_to_double(std::uint64_t m, std::int64_t e, bool sticky) {
    if (m == 0) {
        return 0.0;
    }
    int length = 64;
    while ((m >> (length - 1)) == 0) {
        --length;
    }
    const std::int64_t top = e + length - 1;  // 2^top <= value < 2^(top + 1)
    if (top >= 1024) {
        return from_bits(INFINITY_BITS);
    }
    if (top < -1075) {
        return 0.0;  // below 2^-1075, half the least subnormal
    }
    if (top == -1075) {
        // In [2^-1075, 2^-1074): the least subnormal, but for 2^-1075 itself, a tie that
        // goes to 0.
        const bool exactly_half = (m & (m - 1)) == 0 && !sticky;
        return exactly_half ? 0.0 : from_bits(1);
    }
    // Bits kept: 53, or fewer for a subnormal (the last one of weight 2^-1074): 1 to 53,
    // so that at most 63 are dropped.
    const std::int64_t kept = top >= -1022 ? 53 : top + 1075;
    const std::int64_t drop = length - kept;  // bits of m below the kept ones
    std::uint64_t M;
    std::int64_t q;
    if (drop <= 0) {
        M = m << -drop;
        q = e + drop;
    } else {
        M = m >> drop;
        const std::uint64_t rest = m & ((std::uint64_t{1} << drop) - 1);
        const std::uint64_t half = std::uint64_t{1} << (drop - 1);
        q = e + drop;
        if (rest > half || (rest == half && (sticky || (M & 1u) != 0))) {
            ++M;
        }
    }
    // M 2^q with M <= 2^53 and q >= -1074: exact in steps.
    double v = static_cast<double>(M);
    while (q > 0) {
        const std::int64_t s = q > 1000 ? 1000 : q;
        v *= dd::pow2(static_cast<int>(s));
        q -= s;
    }
    while (q < 0) {
        const std::int64_t s = q < -1000 ? -1000 : q;
        v *= dd::pow2(static_cast<int>(s));
        q -= s;
    }
    return v;
}

// Reads a hexadecimal number after its "0x"; the number of characters read, 0 if none.
std::size_t read_hexadecimal(const char* text, double& value) {
    std::size_t i = 0;
    std::uint64_t m = 0;
    int kept = 0;            // significant hex digits in m (at most 16)
    std::int64_t shift = 0;  // binary exponent of m's last digit
    bool sticky = false;
    bool any = false;
    bool point = false;
    for (;; ++i) {
        if (text[i] == '.' && !point) {
            point = true;
            continue;
        }
        const int h = hex_digit(text[i]);
        if (h < 0) {
            break;
        }
        any = true;
        if (kept < 16) {
            m = m * 16 + static_cast<std::uint64_t>(h);
            if (m != 0) {
                ++kept;
            }
            if (point) {
                shift = add_saturated(shift, -4);
            }
        } else {
            sticky = sticky || h != 0;
            if (!point) {
                shift = add_saturated(shift, 4);
            }
        }
    }
    if (!any) {
        return 0;
    }
    if (text[i] == 'p' || text[i] == 'P') {
        std::int64_t e = 0;
        const std::size_t read = read_exponent(text + i + 1, e);
        if (read != 0) {
            shift = add_saturated(shift, e);
            i += 1 + read;
        }
    }
    value = binary_to_double(m, clamp_exponent(shift), sticky);
    return i;
}

}  // namespace

double decimal_to_double(bool negative, const char* integer, std::size_t integer_count,
                         const char* fraction, std::size_t fraction_count,
                         std::int64_t exponent) {
    const std::size_t total = integer_count + fraction_count;
    auto digit = [&](std::size_t g) { return g < integer_count ? integer[g] : fraction[g - integer_count]; };
    std::size_t first = 0;
    while (first < total && digit(first) == '0') {
        ++first;
    }
    double result = 0.0;
    if (first < total) {
        std::size_t last = total - 1;
        while (digit(last) == '0') {
            --last;
        }
        Digits digits;
        const std::size_t n = last - first + 1;
        // The weight of digit g is 10^(integer_count - 1 - g + exponent), whatever the
        // number of digits: combined in saturating arithmetic, clamped once formed.
        std::int64_t last_exponent = add_saturated(
            add_saturated(exponent, signed_count(integer_count)), -1 - signed_count(last));
        if (n <= MAX_DIGITS) {
            for (std::size_t j = 0; j < n; ++j) {
                digits.d[j] = digit(first + j);
            }
            digits.count = n;
        } else {
            // The last digit is nonzero: the dropped ones are not all zeros.
            for (std::size_t j = 0; j < MAX_DIGITS; ++j) {
                digits.d[j] = digit(first + j);
            }
            digits.d[MAX_DIGITS] = '1';
            digits.count = MAX_DIGITS + 1;
            last_exponent = add_saturated(last_exponent, signed_count(n - MAX_DIGITS - 1));
        }
        digits.exponent = clamp_exponent(last_exponent);
        result = positive_value(digits);
    }
    return negative ? -result : result;
}

std::size_t read_decimal(const char* text, double& value) {
    std::size_t i = 0;
    const bool negative = text[0] == '-';
    if (text[0] == '+' || text[0] == '-') {
        ++i;
    }
    const char* integer = text + i;
    std::size_t integer_count = 0;
    while (is_digit(text[i])) {
        ++i;
        ++integer_count;
    }
    const char* fraction = text + i;
    std::size_t fraction_count = 0;
    if (text[i] == '.') {
        ++i;
        fraction = text + i;
        while (is_digit(text[i])) {
            ++i;
            ++fraction_count;
        }
    }
    if (integer_count + fraction_count == 0) {
        return 0;
    }
    std::int64_t exponent = 0;
    if (text[i] == 'e' || text[i] == 'E') {
        const std::size_t read = read_exponent(text + i + 1, exponent);
        if (read != 0) {
            i += 1 + read;
        }
    }
    value = decimal_to_double(negative, integer, integer_count, fraction, fraction_count,
                              exponent);
    return i;
}

std::size_t read_c_number(const char* text, double& value) {
    std::size_t i = 0;
    const bool negative = text[0] == '-';
    if (text[0] == '+' || text[0] == '-') {
        ++i;
    }
    const char* rest = text + i;
    if (rest[0] == '0' && (rest[1] == 'x' || rest[1] == 'X')) {
        double v = 0.0;
        const std::size_t read = read_hexadecimal(rest + 2, v);
        if (read != 0) {
            value = negative ? -v : v;
            return i + 2 + read;
        }
    }
    if (is_digit(rest[0]) || (rest[0] == '.' && is_digit(rest[1]))) {
        double v = 0.0;
        const std::size_t read = read_decimal(rest, v);
        value = negative ? -v : v;
        return i + read;
    }
    if (starts_with(rest, "inf")) {
        const double inf = std::numeric_limits<double>::infinity();
        value = negative ? -inf : inf;
        return i + (starts_with(rest, "infinity") ? 8 : 3);
    }
    if (starts_with(rest, "nan")) {
        std::size_t j = 3;
        if (rest[3] == '(') {
            std::size_t k = 4;
            while (is_digit(rest[k]) || (lower(rest[k]) >= 'a' && lower(rest[k]) <= 'z') ||
                   rest[k] == '_') {
                ++k;
            }
            if (rest[k] == ')') {
                j = k + 1;
            }
        }
        const double nan = std::numeric_limits<double>::quiet_NaN();
        value = negative ? -nan : nan;
        return i + j;
    }
    return 0;
}

}  // namespace suncoord::detail

#include "suncoord/unfused_end.hpp"
