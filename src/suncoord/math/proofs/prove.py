#!/usr/bin/python3
# SPDX-License-Identifier: MIT
# Runs the proofs of one fast path's error bound and checks them against the sources:
#   python3 src/suncoord/math/proofs/prove.py exp10|decimal_reading [source dir]
# - every constant a proof script names is the constant of the same name in the sources;
# - the tables the proofs take as "head nearest, tail nearest the rest" are so, checked
#   with exact rational arithmetic;
# - Gappa and Sollya prove their parts (exit status, no "failed");
# - the parts join: the hypotheses of one script hold the results of another;
# - the rounding test's margin in the source is sound for the proven bound.
# Prints the bounds; exit 0 when all holds, 1 when anything fails, 77 when gappa or
# sollya is missing.
import math
import os
import re
import shutil
import struct
import subprocess
import sys
from decimal import Decimal, getcontext
from fractions import Fraction

HERE = os.path.dirname(os.path.abspath(__file__))
LN10_UP = Fraction(2302586, 1000000)  # > ln 10 = 2.3025850...


class ProofFailure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise ProofFailure(message)


def hex_fraction(text):
    """A C99 hexadecimal floating literal, any number of digits, as an exact Fraction."""
    m = re.fullmatch(r"([+-]?)0x([0-9a-fA-F]*)\.?([0-9a-fA-F]*)p([+-]?\d+)", text.strip())
    check(m is not None, f"not a hexadecimal number: {text}")
    sign, whole, frac, exp = m.groups()
    digits = int(whole + frac or "0", 16)
    v = Fraction(digits) * Fraction(2) ** (int(exp) - 4 * len(frac))
    return -v if sign == "-" else v


def dyadic(text):
    """A number as Gappa and Sollya print it: 123b-45, or an integer."""
    m = re.fullmatch(r"(-?\d+)(?:b(-?\d+))?", text.strip())
    check(m is not None, f"not a dyadic number: {text}")
    return Fraction(int(m.group(1))) * Fraction(2) ** int(m.group(2) or 0)


def log2(q):
    return math.log2(q.numerator) - math.log2(q.denominator)


def read(path):
    with open(path, encoding="utf-8") as f:
        return f.read()


def source_doubles(text):
    """NAME -> value of every `constexpr double NAME = <hex>;` of a source."""
    found = {}
    for name, value in re.findall(r"constexpr double (\w+) = ([-+0-9a-fA-Fxp.]+);", text):
        found[name] = hex_fraction(value)
    return found


def check_constants(script_path, sources, required):
    """Every `NAME = <hex>;` of a proof script whose NAME the sources define matches."""
    text = read(script_path)
    named = dict(re.findall(r"^\s*(\w+) = ([-+]?0x[0-9a-fA-F.]+p[-+]?\d+);", text, re.M))
    for name in required:
        check(name in named, f"{os.path.basename(script_path)} does not state {name}")
    for name, value in named.items():
        if name in sources:
            check(hex_fraction(value) == sources[name],
                  f"{os.path.basename(script_path)}: {name} = {value}, not the source's value")


def run_tool(tool, script):
    proc = subprocess.run([tool, script], capture_output=True, text=True, cwd=HERE)
    out = proc.stdout + proc.stderr
    check(proc.returncode == 0, f"{tool} {os.path.basename(script)} failed:\n{out}")
    check("failed" not in out.split(), f"{tool} {os.path.basename(script)} failed:\n{out}")
    return out


def gappa_results(out):
    """expression -> (low, high) of Gappa's Results."""
    results = {}
    number = r"(-?\d+(?:b-?\d+)?)(?: \{[^}]*\})?"
    for expr, low, high in re.findall(r"^\s+(.*?) in \[" + number + ", " + number + r"\]", out, re.M):
        results[expr] = (dyadic(low), dyadic(high))
    return results


def magnitude(interval):
    return max(abs(interval[0]), abs(interval[1]))


def hypothesis(text, name):
    """The interval [a, b] of `name in [a, b]` in a Gappa script (decimals or hex)."""
    m = re.search(re.escape(name) + r" in \[([^,\]]+), ([^\]]+)\]", text)
    check(m is not None, f"no hypothesis on {name}")
    return tuple(hex_fraction(v) if "0x" in v else Fraction(v.strip()) for v in m.groups())


def is_nearest(q, h):
    """Whether the double h is q rounded to nearest, ties to even (exactly)."""
    if q == 0:
        return h == 0
    if h == 0:
        return abs(q) <= Fraction(2) ** -1075  # a tie goes to the even 0
    up, down = math.nextafter(h, math.inf), math.nextafter(h, -math.inf)
    above = (Fraction(h) + Fraction(up)) / 2
    below = (Fraction(h) + Fraction(down)) / 2
    if below < q < above:
        return True
    even = (int.from_bytes(struct.pack("<d", h), "little") & 1) == 0
    return even and q in (above, below)


def margin_sound(exponent, bound, extra):
    """The rounding test hi + (lo +- hi 2^exponent) is sound for a relative error `bound`:
    lo + margin loses at most 2^-104 |hi| to its rounding, `extra` |hi| more (an
    underflowing margin), and |hi| >= (1 - bound - 2^-52) times the exact value."""
    margin = Fraction(2) ** exponent - Fraction(2) ** -104 - extra
    return margin * (1 - bound - Fraction(2) ** -52) >= bound


def prove_exp10(root):
    math_dir = os.path.join(root, "src", "suncoord", "math")
    proofs = os.path.join(HERE, "exp10")
    tables = read(os.path.join(math_dir, "exp10_tables.hpp"))
    constants = source_doubles(tables)
    coefficients = ["C1_HI", "C1_LO", "C2_HI", "C2_LO", "C3", "C4", "C5", "C6", "C7"]
    steps = ["K_PER_UNIT", "STEP_1", "STEP_2", "STEP_3"]
    check_constants(os.path.join(proofs, "reduction.g"), constants, steps)
    check_constants(os.path.join(proofs, "evaluation.g"), constants, coefficients)
    check_constants(os.path.join(proofs, "approximation.sollya"), constants,
                    coefficients + steps[1:])

    # The table of 2^(i/128): the head nearest, the tail nearest the rest. t = 2^(i/128)
    # is irrational for i > 0, so "h is nearest t" is (h - u)^128 < 2^i < (h + u)^128 for
    # the two half-gaps u, compared on exact rationals.
    entries = re.findall(r"\{(\S+), (\S+)\},", tables.split("TWO_TO_I_OVER_128")[1])
    check(len(entries) == 128, "TWO_TO_I_OVER_128 has not 128 entries")
    for i, (head_text, tail_text) in enumerate(entries):
        head, tail = float.fromhex(head_text), float.fromhex(tail_text)
        target = Fraction(2) ** i

        def nearest_root(base, value):
            # value is nearest to t = 2^(i/128), as the double base + value
            up = (Fraction(math.nextafter(value, math.inf)) + Fraction(value)) / 2
            down = (Fraction(math.nextafter(value, -math.inf)) + Fraction(value)) / 2
            return (base + down) ** 128 < target < (base + up) ** 128

        if i == 0:
            check(head == 1.0 and tail == 0.0, "2^(0/128) is not 1 + 0")
            continue
        check(nearest_root(Fraction(0), head), f"head {i} of 2^(i/128) is not the nearest double")
        check(nearest_root(Fraction(head), tail), f"tail {i} of 2^(i/128) is not the nearest double")

    sollya = run_tool("sollya", "exp10/approximation.sollya")
    values = dict(re.findall(r"^(approximation|l3_error) (\S+)$", sollya, re.M))
    approximation = dyadic(values["approximation"])
    l3_error = dyadic(values["l3_error"])
    reduction_text = read(os.path.join(proofs, "reduction.g"))
    l3_low, l3_high = hypothesis(reduction_text, "L3")
    step_3 = constants["STEP_3"]
    check(l3_low <= step_3 - l3_error and step_3 + l3_error <= l3_high,
          "log10(2)/128 - STEP_1 - STEP_2 lies outside the hypothesis of reduction.g")

    reduction = gappa_results(run_tool("gappa", "exp10/reduction.g"))
    evaluation_text = read(os.path.join(proofs, "evaluation.g"))
    for name in ("rh", "rl"):
        low, high = hypothesis(evaluation_text, name)
        check(low <= reduction[name][0] and reduction[name][1] <= high,
              f"{name} of reduction.g lies outside the hypothesis of evaluation.g")
    rho = Fraction(re.search(r"^RHO = ([0-9.]+);", read(os.path.join(proofs, "approximation.sollya")),
                             re.M).group(1))
    check(magnitude(reduction["rh"]) + magnitude(reduction["rl"]) <= rho,
          "rh + rl exceeds the interval of approximation.sollya")
    r_max = magnitude(reduction["r_exact"])
    delta = magnitude(reduction["rh + rl - r_exact"])

    # No step of evaluation.g underflows: |r| >= 2^-56 where k = 0, and else r = x - k L is
    # at least the distance from k L to the nearest double of its binade or the one below,
    # for 1 <= |k| <= 324 K_PER_UNIT. L 2^400 to within 2 units (decimal at 160 digits).
    getcontext().prec = 160
    bits = 400
    l_scaled = int((Decimal(2).ln() / Decimal(10).ln() / 128 * Decimal(2) ** bits).to_integral_value())
    nearest = None
    for k in range(1, math.ceil(324 * constants["K_PER_UNIT"]) + 1):
        v = k * l_scaled
        e = (v - (1 << bits) * 12 // 10000).bit_length() - 1 - bits  # binade of k L - 0.0012
        grid = 1 << (e - 52 + bits)
        distance = min(v % grid, grid - v % grid) - 2 * k
        nearest = distance if nearest is None or distance < nearest else nearest
    r_least = min(Fraction(nearest, 1 << bits), Fraction(2) ** -56)
    check(r_least > Fraction(2) ** -900, "a reduced argument comes near underflow")

    evaluation = gappa_results(run_tool("gappa", "exp10/evaluation.g"))
    for first, second in (("s2h", "t2"), ("s3h", "t3"), ("s4h", "t4"), ("myh", "uy")):
        least = min(abs(evaluation[first][0]), abs(evaluation[first][1]))
        check(evaluation[first][0] * evaluation[first][1] > 0 and
              magnitude(evaluation[second]) <= least * Fraction(2) ** -50,
              f"evaluation.g: fast_two_sum({first}, {second}) is not shown exact")
    evaluation_error = magnitude(evaluation["(Y - tx * P) / tx"])
    # V = tx 10^r_exact, r = rh + rl; Y - V = (Y - tx P(r)) + tx (P(r) - 10^r)
    # + tx (10^r - 10^r_exact). With u = ln(10) |r - r_exact|: |10^(r - r_exact) - 1| <=
    # u (1 + u); 10^r_exact >= 1 - ln(10) r_max.
    u = LN10_UP * delta
    reduction_error = u * (1 + u)
    bound = (evaluation_error / (1 - LN10_UP * r_max) + approximation * (1 + reduction_error)
             + reduction_error)

    source = read(os.path.join(math_dir, "exp10.cpp"))
    m = re.search(r"const double margin = y\.hi \* 0x1p(-\d+);", source)
    check(m is not None, "exp10.cpp: no rounding test margin y.hi * 0x1p-N")
    exponent = int(m.group(1))
    print(f"exp10: reduction |rh + rl - r| <= 2^{log2(delta):.2f}, 2^{log2(r_least):.2f} <= |r| <= "
          f"{float(r_max):.7f}")
    print(f"exp10: evaluation |Y - 2^(i/128) P(r)| <= 2^{log2(evaluation_error):.2f} 2^(i/128)")
    print(f"exp10: approximation |P(r)/10^r - 1| <= 2^{log2(approximation):.2f} (Sollya, certified)")
    print(f"exp10: fast path relative error <= 2^{log2(bound):.2f}; rounding test margin "
          f"2^{exponent}")
    check(margin_sound(exponent, bound, 0),
          f"exp10.cpp: the margin 2^{exponent} is smaller than the proven bound 2^{log2(bound):.2f}")


def prove_decimal_reading(root):
    format_dir = os.path.join(root, "src", "suncoord", "format")
    # The table of 10^k: head nearest, tail nearest the rest, and no tail subnormal (so the
    # proof's computation in units where 10^k lies in [1, 2) is the reader's, scaled by a
    # power of two), also after the scaling by 2^-200 above 10^250.
    table = read(os.path.join(format_dir, "powers_of_ten.hpp"))
    low = int(re.search(r"POWER_OF_TEN_MIN = (-?\d+);", table).group(1))
    high = int(re.search(r"POWER_OF_TEN_MAX = (-?\d+);", table).group(1))
    entries = re.findall(r"\{(\S+), (\S+)\},\s*// 1e(-?\d+)", table)
    check(len(entries) == high - low + 1, "powers_of_ten.hpp: not one entry per power")
    normal = Fraction(2) ** -1022
    for head_text, tail_text, k_text in entries:
        k = int(k_text)
        head, tail = float.fromhex(head_text), float.fromhex(tail_text)
        exact = Fraction(10) ** k
        check(is_nearest(exact, head), f"head of 1e{k} is not the nearest double")
        check(is_nearest(exact - Fraction(head), tail), f"tail of 1e{k} is not the nearest double")
        scale = Fraction(2) ** -200 if k > 250 else 1
        check(tail == 0 or abs(Fraction(tail) * scale) >= normal, f"tail of 1e{k} is subnormal")
    check(high <= 308 and low >= -290, "the proof covers 10^-290 .. 10^308")

    out = run_tool("gappa", "decimal_reading/double_double.g")
    results = gappa_results(out)
    relative = magnitude(results["(hi + lo - w * T) / (w * T)"])
    # More than 19 digits: w is the first 19 (w >= 10^18) and D 10^E = (w + f) 10^k with
    # 0 <= f < 1, so w 10^k is within 1/10^18 of it, relative.
    relative_long = relative + Fraction(1, 10 ** 18)

    source = read(os.path.join(format_dir, "decimal_reading.cpp"))
    m = re.search(r"const double margin = hi \* \(n > 19 \? 0x1p(-\d+) : 0x1p(-\d+)\);", source)
    check(m is not None, "decimal_reading.cpp: no margin hi * (n > 19 ? 0x1p-N : 0x1p-M)")
    long_exponent, short_exponent = int(m.group(1)), int(m.group(2))
    # hi >= 10^-290 (1 - bound) > 2^-964: a margin hi 2^-M rounded into the subnormals
    # loses at most 2^-1075 < 2^-111 |hi|, and lo + margin, if subnormal, as much again.
    underflow = Fraction(2) ** -110

    print(f"decimal_reading: double-double product relative error <= 2^{log2(relative):.2f}; "
          f"margin 2^{short_exponent}")
    print(f"decimal_reading: with more than 19 digits <= 2^{log2(relative_long):.2f}; "
          f"margin 2^{long_exponent}")
    check(margin_sound(short_exponent, relative, underflow),
          f"decimal_reading.cpp: the margin 2^{short_exponent} is smaller than the proven bound "
          f"2^{log2(relative):.2f}")
    check(margin_sound(long_exponent, relative_long, underflow),
          f"decimal_reading.cpp: the margin 2^{long_exponent} is smaller than the proven bound "
          f"2^{log2(relative_long):.2f}")


def main():
    if len(sys.argv) < 2 or sys.argv[1] not in ("exp10", "decimal_reading"):
        print(__doc__ or "usage: prove.py exp10|decimal_reading [source dir]", file=sys.stderr)
        return 2
    root = sys.argv[2] if len(sys.argv) > 2 else os.path.normpath(os.path.join(HERE, "..", "..",
                                                                               "..", ".."))
    tools = ["gappa", "sollya"] if sys.argv[1] == "exp10" else ["gappa"]
    for tool in tools:
        if shutil.which(tool) is None:
            print(f"{tool} not found: the proof is skipped")
            return 77
    try:
        (prove_exp10 if sys.argv[1] == "exp10" else prove_decimal_reading)(root)
    except ProofFailure as failure:
        print(f"FAILED: {failure}")
        return 1
    print("proved")
    return 0


if __name__ == "__main__":
    sys.exit(main())
