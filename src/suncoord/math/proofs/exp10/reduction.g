# SPDX-License-Identifier: MIT
# cr_exp10's reduction (exp10.cpp): x = kd log10(2)/128 + r, r as rh + rl. Proves the
# range of the exact r, the ranges of rh and rl, and the error of rh + rl; run with
#   gappa reduction.g
# Every operation is a double rounded to nearest. kd is the integer nearest the double
# x K_PER_UNIT: the code adds and subtracts 1.5 2^52, which rounds a double of magnitude
# below 2^51 to an integer, ties to even, and gives it back exactly.
# log10(2)/128 = STEP_1 + STEP_2 + L3 with L3 within half an ulp of STEP_3 (checked by
# approximation.sollya). two_sum is exact for any doubles (Knuth); fast_two_sum
# (rh, rl) is not assumed exact: its two roundings are part of the proof.
# Rounding to nearest even, to an integer or to a double, is odd: the steps for -x give
# the negated values of the steps for x, so x in [2^-56, 324] covers [-324, -2^-56] too
# (cr_exp10 answers |x| < 2^-56, x < -324 and x > 309 before the reduction).
@rnd = float<ieee_64, ne>;

K_PER_UNIT = 0x1.a934f0979a371p+8;
STEP_1 = 0x1.34413509c0000p-9;
STEP_2 = 0x1.bcff7988c0000p-44;
STEP_3 = 0x1.c4acd605be48cp-79;

x = rnd(x_);
kd = int<ne>(rnd(x * K_PER_UNIT));
p1 = rnd(kd * STEP_1);
r1 = rnd(x - p1);
p2 = rnd(kd * STEP_2);
sh = rnd(r1 - p2);
sl = (r1 - p2) - sh;
t = rnd(kd * STEP_3);
b = rnd(sl - t);
rh = rnd(sh + b);
d = rnd(rh - sh);
rl = rnd(b - d);

# the exact reduced argument
r_exact = x - kd * (STEP_1 + STEP_2 + L3);

{ L3 in [0x1.c4acd605be48b8p-79, 0x1.c4acd605be48c8p-79] /\ x in [0x1p-56, 324] ->
  r_exact in ? /\ rh in ? /\ rl in ? /\ rh + rl - r_exact in ?
  /\ p1 - kd * STEP_1 in [0, 0] /\ p2 - kd * STEP_2 in [0, 0] /\ r1 - (x - p1) in [0, 0] }

kd * (STEP_1 + STEP_2 + L3) - x ->
  (kd - rnd(x * K_PER_UNIT)) * (STEP_1 + STEP_2 + L3)
  + (rnd(x * K_PER_UNIT) - x * K_PER_UNIT) * (STEP_1 + STEP_2 + L3)
  + x * (K_PER_UNIT * (STEP_1 + STEP_2 + L3) - 1);
x - p1 -> r_exact + kd * (STEP_2 + L3) - (p1 - kd * STEP_1);
rh + rl - r_exact ->
  (rh + rl - (sh + b)) + (b - (sl - t)) + (r1 - (x - p1)) - (p1 - kd * STEP_1)
  - (p2 - kd * STEP_2) - (t - kd * STEP_3) + kd * (L3 - STEP_3);
rh + rl - (sh + b) -> (rl - (b - d)) - (d - (rh - sh));
rh - sh -> b + (rh - (sh + b));

# x - p1 is exact (Sterbenz) where x >= 2^-10, and p1 = 0 below: split by binades.
$ x in (0x1p-56, 0x1p-55, 0x1p-54, 0x1p-53, 0x1p-52, 0x1p-51, 0x1p-50, 0x1p-49, 0x1p-48, 0x1p-47, 0x1p-46, 0x1p-45, 0x1p-44, 0x1p-43, 0x1p-42, 0x1p-41, 0x1p-40, 0x1p-39, 0x1p-38, 0x1p-37, 0x1p-36, 0x1p-35, 0x1p-34, 0x1p-33, 0x1p-32, 0x1p-31, 0x1p-30, 0x1p-29, 0x1p-28, 0x1p-27, 0x1p-26, 0x1p-25, 0x1p-24, 0x1p-23, 0x1p-22, 0x1p-21, 0x1p-20, 0x1p-19, 0x1p-18, 0x1p-17, 0x1p-16, 0x1p-15, 0x1p-14, 0x1p-13, 0x1p-12, 0x1p-11, 0x1p-10);
