#!/usr/bin/python3
# SPDX-License-Identifier: MIT
# Writes powers_of_ten.hpp, the table of the decimal reader's fast path, from exact
# rational arithmetic:
#   python3 src/suncoord/format/make_powers_of_ten.py > src/suncoord/format/powers_of_ten.hpp
from fractions import Fraction

LOW, HIGH = -290, 308
print("// SPDX-License-Identifier: MIT")
print("// 10^k for k = POWER_OF_TEN_MIN .. POWER_OF_TEN_MAX as a head, the double nearest")
print("// 10^k, and a tail, the double nearest the rest: together within 2^-106 10^k. Written")
print("// by make_powers_of_ten.py: do not edit by hand.")
print("#ifndef SUNCOORD_FORMAT_POWERS_OF_TEN_HPP")
print("#define SUNCOORD_FORMAT_POWERS_OF_TEN_HPP")
print("")
print("namespace suncoord::detail {")
print("namespace powers_of_ten {")
print("")
print(f"constexpr int POWER_OF_TEN_MIN = {LOW};")
print(f"constexpr int POWER_OF_TEN_MAX = {HIGH};")
print("")
print("struct Power {")
print("    double hi;")
print("    double lo;")
print("};")
print(f"constexpr Power POWERS[{HIGH - LOW + 1}] = {{")
for k in range(LOW, HIGH + 1):
    exact = Fraction(10) ** k
    hi = float(exact)  # correctly rounded
    lo = float(exact - Fraction(hi))
    print(f"    {{{hi.hex()}, {lo.hex()}}},  // 1e{k}")
print("};")
print("")
print("}  // namespace powers_of_ten")
print("}  // namespace suncoord::detail")
print("")
print("#endif")
