#!/usr/bin/python3
# SPDX-License-Identifier: MIT
# Writes exp10_tables.hpp, the constants of cr_exp10, from exact decimal
# arithmetic (Python's decimal module at 420 digits, then exact fractions):
#   python3 src/suncoord/math/make_exp10_tables.py > src/suncoord/math/exp10_tables.hpp
from decimal import Decimal, getcontext
from fractions import Fraction
import math

getcontext().prec = 420

LN2 = Decimal(2).ln()
LN10 = Decimal(10).ln()
LOG2_10 = LN10 / LN2
LOG10_2 = LN2 / LN10


def frac(d):
    return Fraction(d)


def nearest(q):
    """The double nearest the rational q (ties to even)."""
    return float(q)  # Fraction.__float__ rounds correctly


def hexd(v):
    return v.hex()


def truncate_bits(q, bits):
    """q truncated toward zero to `bits` significant bits, as a double."""
    if q == 0:
        return 0.0
    e = math.floor(math.log2(abs(q)))
    # adjust e so that 2^e <= |q| < 2^(e+1)
    while Fraction(2) ** e > abs(q):
        e -= 1
    while Fraction(2) ** (e + 1) <= abs(q):
        e += 1
    scale = Fraction(2) ** (bits - 1 - e)
    m = math.floor(abs(q) * scale)
    v = Fraction(m) / scale
    return float(v if q > 0 else -v)


def dd(q):
    hi = nearest(q)
    lo = nearest(q - Fraction(hi))
    return hi, lo


out = []
w = out.append
w("// SPDX-License-Identifier: MIT")
w("// Constants of cr_exp10, written by make_exp10_tables.py from exact arithmetic: do not")
w("// edit by hand. Doubles in C99 hexadecimal, each the double nearest the exact value or")
w("// the stated part of it.")
w("#ifndef SUNCOORD_MATH_EXP10_TABLES_HPP")
w("#define SUNCOORD_MATH_EXP10_TABLES_HPP")
w("")
w("#include <cstdint>")
w("")
w('#include "suncoord/math/double_double.hpp"')
w("")
w("namespace suncoord::detail {")
w("namespace exp10_tables {")
w("")

# Reduction: k = nearest integer to x * 128 log2(10); r = x - k log10(2)/128.
w("// 128 log2(10): x times it, rounded to an integer, is k of x = k log10(2)/128 + r.")
w(f"constexpr double K_PER_UNIT = {hexd(nearest(frac(LOG2_10) * 128))};")
step = frac(LOG10_2) / 128
s1 = truncate_bits(step, 35)
s2 = truncate_bits(step - Fraction(s1), 35)
s3 = nearest(step - Fraction(s1) - Fraction(s2))
w("// log10(2)/128 = STEP_1 + STEP_2 + STEP_3: the first two of 35 significant bits each, so")
w("// that k times them is exact for |k| < 2^18; STEP_3 the nearest double to the rest.")
w(f"constexpr double STEP_1 = {hexd(s1)};")
w(f"constexpr double STEP_2 = {hexd(s2)};")
w(f"constexpr double STEP_3 = {hexd(s3)};")
w("")

# Taylor coefficients of 10^r = exp(r ln 10).
w("// Taylor coefficients of 10^r: (ln 10)^n / n!. C1 and C2 as a head and a tail.")
for n in (1, 2):
    c = frac(LN10) ** n / math.factorial(n)
    hi, lo = dd(c)
    w(f"constexpr double C{n}_HI = {hexd(hi)};")
    w(f"constexpr double C{n}_LO = {hexd(lo)};")
for n in range(3, 8):
    c = frac(LN10) ** n / math.factorial(n)
    w(f"constexpr double C{n} = {hexd(nearest(c))};")
w("")

w("// 2^(i/128), i = 0 .. 127, as head and tail: the head the nearest double, the tail the")
w("// nearest double to the rest.")
w("constexpr dd::DoubleDouble TWO_TO_I_OVER_128[128] = {")
for i in range(128):
    v = (Decimal(i) / 128 * LN2).exp()
    hi, lo = dd(frac(v))
    w(f"    {{{hexd(hi)}, {hexd(lo)}}},")
w("};")
w("")

# Fixed-point constants for the accurate path: 32-bit words, least significant first,
# value = sum(word[j] 2^(32 j)) / 2^1024 (truncated).
FRACTION_WORDS = 32


def words(q, count):
    n = math.floor(q * (Fraction(2) ** (32 * FRACTION_WORDS)))
    ws = []
    for _ in range(count):
        ws.append(n & 0xFFFFFFFF)
        n >>= 32
    assert n == 0
    return ws


def emit_words(name, ws, comment):
    w(comment)
    w(f"constexpr std::uint32_t {name}[{len(ws)}] = {{")
    for j in range(0, len(ws), 6):
        w("    " + " ".join(f"0x{x:08x}u," for x in ws[j:j + 6]))
    w("};")


w(f"// The accurate path's constants in fixed point: 32-bit words, the least significant")
w(f"// first, the value being the words' integer divided by 2^{32 * FRACTION_WORDS}, truncated.")
w(f"constexpr int FIXED_FRACTION_WORDS = {FRACTION_WORDS};")
emit_words("LOG2_10_FIXED", words(frac(LOG2_10), FRACTION_WORDS + 1),
           "// log2(10), with its integer part 3 in the last word.")
emit_words("LN2_FIXED", words(frac(LN2), FRACTION_WORDS), "// ln 2.")
w("")
w("}  // namespace exp10_tables")
w("}  // namespace suncoord::detail")
w("")
w("#endif")
print("\n".join(out))
