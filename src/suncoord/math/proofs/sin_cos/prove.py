#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The error bound of the fast path of sin and cos, proven with Sollya and Gappa.

Reads the constants from the sources (trig_tables.hpp, sin_cos.cpp, sin_cos_detail.hpp),
then proves, for every argument that reaches the fast path:
  - the reduction's relative error: Cody-Waite (cody_waite.gappa) and Payne-Hanek
    (payne_hanek.gappa, one run a binade of the fraction), with pi/2 - C1 - C2 - C3 and
    pi/2 - PI_OVER_2_HI - PI_OVER_2_LO from Sollya;
  - the approximation error: each table entry against sin(i/256), cos(i/256) and the
    supremum norms of the polynomials' errors on |t| <= 2^-9 (Sollya's certified
    supnorm);
  - the rounding errors of the evaluation (evaluate_sin.gappa, evaluate_cos.gappa), one
    Gappa run a table point and a range of t, divided by a lower bound of the result on
    that range (Sollya's interval evaluation);
and combines them, in exact rational arithmetic, into the bound that the rounding test
needs. Then the accurate path's bound: the truncations of its series in fixed point
(accurate_series.gappa, each precision and series), the first term left out and the
reduction's error, against 2^ACCURATE_ERROR_LOG2 units. Prints the bounds and exits 0
if FAST_PATH_BOUND and ACCURATE_ERROR_LOG2 are at least the proven bounds, 1 if not or
if a tool fails, 77 if Gappa or Sollya is missing.

  prove.py [--reuse] SOURCE_DIR [WORK_DIR]

WORK_DIR keeps the scripts and Gappa's outputs; --reuse takes the outputs kept there
for the scripts of the same text instead of running Gappa again (for the test that
plants a bound below the proven one).
"""
import concurrent.futures
import hashlib
import math
import os
import re
import shutil
import subprocess
import sys
import tempfile
from fractions import Fraction

HERE = os.path.dirname(os.path.abspath(__file__))

TWO = Fraction(2)


def p2(e):
    return TWO ** e


def log2(q):
    q = Fraction(q)
    if q == 0:
        return float("-inf")
    return math.log2(q.numerator) - math.log2(q.denominator)


def hexfloat(value):
    """A Fraction or float as a C99 hexadecimal literal (Gappa and Sollya read them)."""
    q = Fraction(value)
    if q == 0:
        return "0"
    sign = "-" if q < 0 else ""
    q = abs(q)
    n, d = q.numerator, q.denominator
    assert d & (d - 1) == 0, "not a dyadic number"
    return f"{sign}0x{n:x}p-{d.bit_length() - 1}"


def read(path):
    with open(path, encoding="utf-8") as f:
        return f.read()


# ---- the constants, from the sources --------------------------------------------

def double_constant(text, name):
    m = re.search(r"\b" + name + r"\s*=\s*([^;]+);", text)
    if not m:
        sys.exit(f"prove.py: {name} not found")
    expr = m.group(1).strip()
    parts = [p.strip() for p in expr.split("/")]
    values = [float.fromhex(p) if "0x" in p else float(p) for p in parts]
    value = values[0]
    for v in values[1:]:
        value = value / v  # the double the compiler folds: one correctly rounded division
    return Fraction(value)


def read_constants(source_dir):
    math_dir = os.path.join(source_dir, "src", "suncoord", "math")
    tables = read(os.path.join(math_dir, "trig_tables.hpp"))
    code = read(os.path.join(math_dir, "sin_cos.cpp"))
    detail = read(os.path.join(math_dir, "sin_cos_detail.hpp"))
    c = {name: double_constant(tables, name) for name in
         ("PI_OVER_2_HI", "PI_OVER_2_LO", "PI_OVER_2_C1", "PI_OVER_2_C2", "PI_OVER_2_C3")}
    for name in ("SIN_P0", "SIN_P1", "SIN_P2", "COS_Q0", "COS_Q1", "COS_Q2",
                 "CODY_WAITE_LIMIT", "PI_OVER_4_BELOW"):
        c[name] = double_constant(code, name)
    c["FAST_PATH_BOUND"] = double_constant(detail, "FAST_PATH_BOUND")
    block = tables[tables.index("SIN_COS_TABLE"):]
    block = block[:block.index("}};")]
    entries = []
    for m in re.finditer(r"\{([^{}]+)\}", block):
        fields = [f.strip() for f in m.group(1).split(",")]
        entries.append(tuple(Fraction(float.fromhex(f) if "0x" in f else float(f))
                             for f in fields))
    c["TABLE"] = entries
    accurate = read(os.path.join(math_dir, "sin_cos_accurate.cpp"))
    c["PRECISIONS"] = [tuple(int(v) for v in m.groups()) for m in re.finditer(
        r"using \w+ = Precision<(\d+), (\d+), (\d+)>;", accurate)]
    m = re.search(r"ACCURATE_ERROR_LOG2 = (\d+);", detail)
    if not m or len(c["PRECISIONS"]) != 2:
        sys.exit("prove.py: the accurate path's precisions or error bound not found")
    c["ACCURATE_ERROR_LOG2"] = int(m.group(1))
    c["TWO_OVER_PI_BITS"] = 64 * len(re.findall(
        r"0x[0-9a-f]{16}ULL", tables[tables.index("TWO_OVER_PI ="):tables.index("};")]))
    # The code's declines, checked against the constants this proof assumes.
    for needle in ("cw.s.hi < 0x1p-23 && cw.s.hi > -0x1p-23",
                   "mh < (std::uint64_t{1} << 12)",
                   "static_cast<int>(hi * 256.0 + 0.5)"):
        if needle not in code:
            sys.exit(f"prove.py: sin_cos.cpp no longer has `{needle}`: revise the proof")
    return c


# ---- the tools --------------------------------------------------------------------

NUMBER = r"(-?\d+(?:b-?\d+)?)"


def dyadic(text):
    if "b" in text:
        m, e = text.split("b")
        return Fraction(int(m)) * p2(int(e))
    return Fraction(int(text))


def fill(template, values):
    text = read(os.path.join(HERE, template))
    for key, value in values.items():
        text = text.replace("@" + key + "@", value)
    if re.search(r"@[A-Z][A-Z_0-9]*@", text.replace("@NAMES@", "")):
        sys.exit(f"prove.py: {template}: a placeholder is left")
    return text


def run_gappa(path, proven=None):
    """The bounds Gappa proves for the goals of the script at path: {goal: (lo, hi)}.
    Its output is kept in the folder proven, named by the script's digest; a script
    found there (the same text) is not run again."""
    with open(path, "rb") as f:
        digest = hashlib.sha256(f.read()).hexdigest()
    kept = os.path.join(proven, digest + ".out") if proven else None
    if kept and os.path.exists(kept):
        out, returncode = read(kept), 0
    else:
        done = subprocess.run(["gappa", path], capture_output=True, text=True)
        out, returncode = done.stdout + done.stderr, done.returncode
    bounds = re.findall(r"^\s*(.+?) in \[" + NUMBER + r" \{[^}]*\}, " + NUMBER + r" \{",
                        out, re.MULTILINE)
    if returncode != 0 or "Results" not in out or not bounds:
        raise RuntimeError(f"gappa failed on {path}:\n{out}")
    if proven and not os.path.exists(kept):
        with open(kept, "w", encoding="utf-8") as f:
            f.write(out)
    return {goal: (dyadic(a), dyadic(b)) for goal, a, b in bounds}


def run_sollya(path):
    done = subprocess.run(["sollya", "--warnonstderr", path], capture_output=True, text=True)
    if done.returncode != 0:
        raise RuntimeError(f"sollya failed on {path}:\n{done.stdout}{done.stderr}")
    values = {}
    for line in done.stdout.splitlines():
        m = re.fullmatch(r"(\w+) " + NUMBER, line.strip())
        if m:
            values[m.group(1)] = dyadic(m.group(2))
    return values, done.stdout


# ---- the proof ----------------------------------------------------------------------

def main():
    args = sys.argv[1:]
    reuse = "--reuse" in args
    args = [a for a in args if a != "--reuse"]
    if not args:
        sys.exit(__doc__)
    for tool in ("gappa", "sollya"):
        if shutil.which(tool) is None:
            print(f"prove.py: {tool} not found (Debian packages gappa, sollya): skipped")
            return 77
    c = read_constants(args[0])
    work = args[1] if len(args) > 1 else tempfile.mkdtemp(prefix="sin_cos_proof.")
    os.makedirs(work, exist_ok=True)
    # The outputs of Gappa, by digest: written on every run, read only with --reuse.
    proven = os.path.join(work, "proven")
    if not reuse:
        shutil.rmtree(proven, ignore_errors=True)
    os.makedirs(proven, exist_ok=True)
    jobs = int(os.environ.get("PROOF_JOBS", "2"))

    eps = p2(-53)  # the unit roundoff of double
    table = c["TABLE"]
    # |th| <= 2^-9 + 2^-53 (TH is above it): i = (int)(256 |r| + 0.5), the sum rounded
    # within 2^-45.
    TH = p2(-9) + p2(-52)
    # |r| <= pi/4 + 2^-30 on every path (Cody-Waite's k may be the other integer by the
    # rounding of |x| 2/pi, within 2^-33 of a half; Payne-Hanek's |f| <= 1/2).
    R_MAX = c["PI_OVER_4_BELOW"] + p2(-30)
    I_MAX = int(R_MAX * 256 + Fraction(1, 2))
    assert I_MAX < len(table)
    # |T| = |th + tl| <= TH + 2^-53 |r|
    T_MAX = TH + eps
    K_MAX = int(c["CODY_WAITE_LIMIT"] * Fraction(2) / Fraction(3.14159265358979) + 2)

    # Pieces of t, for every table point: (function, i, th_lo, th_hi).
    pieces = []
    for i in range(I_MAX + 1):
        for function in ("sin", "cos"):
            if i == 0 and function == "sin":
                # Relative to sin t near 0: one binade of th at a time, from 2^-51
                # (the smallest |r| of the fast path is above 2^-50 pi/2).
                edges = [p2(-51 + j) for j in range(0, 43)] + [TH]
                edges = [e for e in edges if e <= TH]
                pieces += [(function, i, edges[j], edges[j + 1]) for j in range(len(edges) - 1)]
                continue
            lo = Fraction(0) if i == 0 else -TH
            n = 8 if i < 8 else 1
            step = (TH - lo) / n
            pieces += [(function, i, lo + step * j, lo + step * (j + 1)) for j in range(n)]

    # ---- Sollya: the approximation errors and lower bounds of the results ----
    # (exact dyadic endpoints; a constant as a function of x, + 0 * x, so that evaluate
    # encloses it in an interval)
    P = (f"x + x^3 * ({hexfloat(c['SIN_P0'])} + x^2 * ({hexfloat(c['SIN_P1'])} + x^2 * "
         f"{hexfloat(c['SIN_P2'])}))")
    Q = (f"1 + x^2 * ({hexfloat(c['COS_Q0'])} + x^2 * ({hexfloat(c['COS_Q1'])} + x^2 * "
         f"{hexfloat(c['COS_Q2'])}))")
    lines = ["prec = 500!;", "display = dyadic!;", f"P = {P};", f"Q = {Q};",
             f"I = [-{hexfloat(T_MAX)}; {hexfloat(T_MAX)}];",
             "e = supnorm(P, sin(x), I, absolute, 2^-20); print(\"poly_sin\", sup(e));",
             "e = supnorm(Q, cos(x), I, absolute, 2^-20); print(\"poly_cos\", sup(e));",
             f"e = supnorm(P, sin(x), [2^-52; {hexfloat(T_MAX)}], relative, 2^-20); "
             "print(\"poly_sin_relative\", sup(e));",
             "e = evaluate(abs(pi / 2 - (" + " + ".join(hexfloat(c[k]) for k in
                                                     ("PI_OVER_2_C1", "PI_OVER_2_C2",
                                                      "PI_OVER_2_C3")) + ") + 0 * x), [0; 0]);"
             " print(\"pi_cw\", sup(e));",
             "e = evaluate(abs(pi / 2 - (" + hexfloat(c["PI_OVER_2_HI"]) + " + " +
             hexfloat(c["PI_OVER_2_LO"]) + ") + 0 * x), [0; 0]); print(\"pi_ph\", sup(e));",
             # x / sin x and x tan x grow on (0, pi/2): their largest value for |r| <= R_MAX.
             f"R = [{hexfloat(R_MAX)}; {hexfloat(R_MAX)}];",
             "e = evaluate(x / sin(x), R); print(\"kappa_sin\", sup(e));",
             "e = evaluate(x * tan(x), R); print(\"kappa_cos\", sup(e));"]
    for i in range(I_MAX + 1):
        sh, sl, ch, cl = (hexfloat(v) for v in table[i])
        a = hexfloat(Fraction(i, 256))
        lines.append(f"e = evaluate(abs(sin(x) - ({sh} + {sl})), [{a}; {a}]); "
                     f"print(\"table_sin_{i}\", sup(e));")
        lines.append(f"e = evaluate(abs(cos(x) - ({ch} + {cl})), [{a}; {a}]); "
                     f"print(\"table_cos_{i}\", sup(e));")
    for n, (function, i, lo, hi) in enumerate(pieces):
        # T in [lo - tl, hi + tl], tl <= 2^-53 |r|
        tl = eps * (Fraction(i, 256) + max(abs(lo), abs(hi)))
        x_lo = hexfloat(Fraction(i, 256) + lo - tl)
        x_hi = hexfloat(Fraction(i, 256) + hi + tl)
        lines.append(f"e = evaluate({function}(x), [{x_lo}; {x_hi}]); "
                     f"print(\"least_{n}\", inf(e));")
    sollya_path = os.path.join(work, "approximation.sollya")
    with open(sollya_path, "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\nquit;\n")
    s, _ = run_sollya(sollya_path)
    needed = ["poly_sin", "poly_cos", "poly_sin_relative", "pi_cw", "pi_ph", "kappa_sin",
              "kappa_cos"]
    missing = [k for k in needed if k not in s]
    if missing:
        raise RuntimeError(f"sollya gave no {missing}")

    # ---- Gappa: the reductions ----
    scripts = []
    cw_path = os.path.join(work, "cody_waite.g")
    with open(cw_path, "w", encoding="utf-8") as f:
        f.write(fill("cody_waite.gappa", {"C3": hexfloat(c["PI_OVER_2_C3"]),
                                          "K_MAX": str(K_MAX)}))
    scripts.append(("cw", cw_path))
    ph_binades = list(range(1, 50))  # fh in [2^-(k+1), 2^-k]
    for k in ph_binades:
        fh_hi = p2(-k)
        path = os.path.join(work, f"payne_hanek_{k}.g")
        with open(path, "w", encoding="utf-8") as f:
            f.write(fill("payne_hanek.gappa", {
                "PH": hexfloat(c["PI_OVER_2_HI"]), "PL": hexfloat(c["PI_OVER_2_LO"]),
                "FH_LO": hexfloat(p2(-k - 1)), "FH_HI": hexfloat(fh_hi),
                "FL_HI": hexfloat(p2(-52) * fh_hi),
                # |pl| <= ulp(ph)/2 <= 2^-53 |ph|, |ph| <= fh PH (1 + 2^-53)
                "PL_HI": hexfloat(eps * fh_hi * c["PI_OVER_2_HI"] * (1 + eps))}))
        scripts.append((("ph", k), path))

    # ---- Gappa: the evaluations ----
    h_least = {}
    coefficients = {"P0": c["SIN_P0"], "P1": c["SIN_P1"], "P2": c["SIN_P2"],
                    "Q0": c["COS_Q0"], "Q1": c["COS_Q1"], "Q2": c["COS_Q2"]}
    for n, (function, i, lo, hi) in enumerate(pieces):
        sh, sl, ch, cl = table[i]
        th_max = max(abs(lo), abs(hi))
        # |hhi| <= (head + other head |thh|)(1 + 2^-53), |thh| <= |th| (1 + 2^-26)
        # |hhi| >= (head - other head |thh|)(1 - 2^-53), or |thh| where Sh = 0
        if function == "sin":
            assert sh == 0 or sh >= ch * th_max * (1 + p2(-25)), "fast_two_sum(Sh, Ch thh)"
            h_max = (sh + ch * th_max * (1 + p2(-25))) * (1 + eps)
            h_min = ((sh - ch * th_max * (1 + p2(-25))) * (1 - eps) if sh != 0
                     else ch * min(abs(lo), abs(hi)) * (1 - p2(-25)) if lo * hi > 0 else 0)
        else:
            assert ch >= sh * th_max * (1 + p2(-25)), "fast_two_sum(Ch, -Sh thh)"
            h_max = (ch + sh * th_max * (1 + p2(-25))) * (1 + eps)
            h_min = (ch - sh * th_max * (1 + p2(-25))) * (1 - eps)
        h_least[n] = h_min
        values = {"SH": hexfloat(sh), "SL": hexfloat(sl), "CH": hexfloat(ch),
                  "CL": hexfloat(cl), "TH_LO": hexfloat(lo), "TH_HI": hexfloat(hi),
                  "TL": hexfloat(eps * (Fraction(i, 256) + th_max)),
                  "THL": hexfloat(p2(-26) * th_max),
                  "HLO": hexfloat(eps * h_max)}
        values.update({k: hexfloat(v) for k, v in coefficients.items()})
        path = os.path.join(work, f"evaluate_{function}_{i}_{n}.g")
        with open(path, "w", encoding="utf-8") as f:
            f.write(fill(f"evaluate_{function}.gappa", values))
        scripts.append((("eval", n), path))

    # ---- Gappa: the accurate path's series, each precision (L limbs, W words of 2/pi,
    # T terms) ----
    R_ACCURATE = Fraction(float.fromhex("0x1.921fb54442d19p-1"))  # above pi/4 + 2^-53
    result_of = {"sin": "v", "cos": "a1"}
    exact_of = {"sin": "vx", "cos": "ax1"}
    for limbs, words, terms in c["PRECISIONS"]:
        bits = 32 * limbs - 4
        for series in ("sin", "cos"):
            chain, prev, prevx = [], "1", "1"
            for n in range(terms, 0, -1):
                d = 2 * n * (2 * n + 1) if series == "sin" else (2 * n - 1) * (2 * n)
                chain.append(f"a{n} = 1 - trunc(trunc(r2 * {prev}) / {d});")
                chain.append(f"ax{n} = 1 - (R2 * {prevx}) / {d};")
                prev, prevx = f"a{n}", f"ax{n}"
            if series == "sin":
                chain += ["v = trunc(R * a1);", "vx = R * ax1;"]
            result, exact = result_of[series], exact_of[series]
            path = os.path.join(work, f"accurate_{series}_{bits}.g")
            with open(path, "w", encoding="utf-8") as f:
                f.write(fill("accurate_series.gappa", {
                    "BITS": str(bits), "R_MAX": hexfloat(R_ACCURATE), "CHAIN": "\n".join(chain),
                    "RESULT": result, "EXACT": exact}))
            scripts.append((("accurate", series, bits), path))

    with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
        results = dict(zip([key for key, _ in scripts],
                           pool.map(lambda item: run_gappa(item[1], proven), scripts)))

    def magnitude(bounds):
        lo, hi = bounds
        return max(abs(lo), abs(hi))

    # ---- Cody-Waite: |r| >= 2^-23 (1 - 2^-53) - k C3 - error, below 2^20 ----
    cw_error = magnitude(results["cw"]["l - (slo - k * C3)"]) + K_MAX * s["pi_cw"]
    cw_least = p2(-23) * (1 - eps) - K_MAX * c["PI_OVER_2_C3"] * (1 + eps) - cw_error
    rho_cw = cw_error / (cw_least - cw_error)
    # ---- Payne-Hanek: the integer fraction is within 2^-126 + 2^-137 of x 2/pi modulo 4
    # (bits below 2^-126 truncated; the window's tail below 2^-137), below it; fh + fl
    # keeps its first 106 bits (within 2^-105 relative); |f| >= 2^-50.
    rho_ph = Fraction(0)
    for k in ph_binades:
        f_least = max(p2(-k - 1), p2(-50))
        f_most = p2(-k) * (1 + p2(-52))
        f_error = p2(-126) + p2(-137) + p2(-105) * f_most
        error = (magnitude(results[("ph", k)]["tail - tailx"])
                 + p2(-52) * f_most * c["PI_OVER_2_LO"]  # fl PL
                 + f_most * s["pi_ph"] + f_error * 2)  # pi/2 < 2
        least = (f_least - f_error) * (c["PI_OVER_2_HI"] - p2(-52))
        rho_ph = max(rho_ph, error / (least - error))
    rho = max(rho_cw, rho_ph)

    # ---- the evaluations: (rounding + approximation) / least result ----
    worst = {"sin": (Fraction(0), None), "cos": (Fraction(0), None)}
    for n, (function, i, lo, hi) in enumerate(pieces):
        sh, sl, ch, cl = table[i]
        rounding = magnitude(results[("eval", n)]["l - lx"])
        # fast_two_sum(hhi, l) needs |l| <= |hhi|
        if magnitude(results[("eval", n)]["l"]) > h_least[n]:
            raise RuntimeError(f"{function} at i = {i}: |l| may exceed |hhi|")
        least = s[f"least_{n}"]
        if least <= 0:
            raise RuntimeError(f"no lower bound of {function} on piece {n}")
        t_abs = max(abs(lo), abs(hi)) + eps
        d_sin = s[f"table_sin_{i}"]
        d_cos = s[f"table_cos_{i}"]
        S = sh + abs(sl)
        C = ch + abs(cl)
        if function == "sin" and i == 0:
            relative = rounding / least + s["poly_sin_relative"]
        elif function == "sin":
            relative = (rounding + d_sin + S * s["poly_cos"] + d_cos * t_abs
                        + C * s["poly_sin"]) / least
        else:
            relative = (rounding + d_cos + C * s["poly_cos"] + d_sin * t_abs
                        + S * s["poly_sin"]) / least
        if relative > worst[function][0]:
            worst[function] = (relative, (i, lo, hi))

    kappa = max(s["kappa_sin"], s["kappa_cos"], Fraction(1))
    bound = c["FAST_PATH_BOUND"]
    ok = True
    print(f"reduction: Cody-Waite 2^{log2(rho_cw):.2f}, Payne-Hanek 2^{log2(rho_ph):.2f} "
          f"relative (slope factor {float(kappa):.4f})")
    total = {}
    for function in ("sin", "cos"):
        e, (i, lo, hi) = worst[function]
        b = e + kappa * rho + e * kappa * rho
        total[function] = b
        # The rounding test: the exact value within FAST_PATH_BOUND |hi| of hi + lo,
        # less the rounding of lo -+ err (2^-105 |hi|) and of err = |hi| FAST_PATH_BOUND.
        needed = b * (1 + eps) / (1 - b) + p2(-105) + bound * 2 * eps
        print(f"{function}: evaluation 2^{log2(e):.2f} (worst at i = {i}, t in "
              f"[{float(lo):.6g}, {float(hi):.6g}]); with the reduction 2^{log2(b):.2f}; "
              f"the rounding test needs 2^{log2(needed):.3f}")
        if needed > bound:
            ok = False
    proven = max(total.values())
    print(f"proven bound of the fast path: 2^{log2(proven):.3f} relative; "
          f"FAST_PATH_BOUND = 2^{log2(bound):.3f}")
    if not ok:
        print("FAST_PATH_BOUND is below what the proof needs")

    # ---- the accurate path: |V - exact| in units of 2^-B ----
    allowed = p2(c["ACCURATE_ERROR_LOG2"])
    for limbs, words, terms in c["PRECISIONS"]:
        bits = 32 * limbs - 4
        unit = p2(-bits)
        # 2/pi is read 32 bits at a time from bit j0 <= 970 (the top binade's e - 1),
        # each read taking the 64-bit word of its first bit and the next one.
        last_word = (970 + 32 * (words - 1) - 1) // 64 + 1
        if last_word >= c["TWO_OVER_PI_BITS"] // 64:
            print(f"{bits} bits: the window of 2/pi runs past the table")
            ok = False
        # The fraction: truncated below 2^-(32 L), the window's tail below 2^(55 - 32 W);
        # times pi/2 (< 1.5708) truncated, pi/2 truncated (R <= 1/2 of it): units.
        reduction = ((p2(-32 * limbs) + p2(55 - 32 * words)) * Fraction(15708, 10000)
                     + Fraction(1, 2) * unit + unit) / unit
        for series in ("sin", "cos"):
            goal = f"{result_of[series]} - {exact_of[series]}"
            rounding = magnitude(results[("accurate", series, bits)][goal]) / unit
            # The first term left out of the alternating series, at R_ACCURATE.
            k = 2 * terms + 3 if series == "sin" else 2 * terms + 2
            left_out = R_ACCURATE ** k / math.factorial(k) / unit
            total_units = rounding + left_out + reduction  # sin and cos have slopes <= 1
            print(f"accurate path, {bits} bits, {series}: within {float(total_units):.3f} "
                  f"units of 2^-{bits} (series {float(rounding):.3f}, left out "
                  f"2^{log2(left_out):.1f}, reduction {float(reduction):.3f}); "
                  f"the rounding test allows {allowed}")
            if total_units > allowed:
                ok = False
    if not ok:
        print("a bound in the code is below what the proof needs")
        return 1
    print(f"{len(scripts)} Gappa proofs, one Sollya script: the bounds hold")
    return 0


if __name__ == "__main__":
    try:
        sys.exit(main())
    except RuntimeError as error:
        print(f"prove.py: {error}", file=sys.stderr)
        sys.exit(1)
