# SPDX-License-Identifier: MIT
# The decimal reader's double-double path (decimal_reading.cpp): w, the integer of the
# first (up to 19) significant digits, times 10^k from the table of heads and tails, as
# hi + lo. Proves the relative error of hi + lo against w 10^k; run with
#   gappa double_double.g
# In units where 10^k lies in [1, 2] (T below): rounding to nearest commutes with a
# scaling by a power of two while nothing underflows or overflows, and nothing does:
# 10^-290 <= 10^k, the values above 10^250 are taken 2^-200 times smaller, |w_hi| <=
# 2^64 and no tail of the table is subnormal (prove.py checks the table). The table's
# head is the double nearest 10^k and its tail the double nearest the rest.
# Exact steps: w_lo = w - w_hi (integers, |w - w_hi| <= 2^10), Dekker's product p + e
# (no operand beyond 2^996, no product below 2^-964), and lo = e - (hi - p), a
# fast_two_sum whose first operand p is at least 2^50 times the second.
@rnd = float<ieee_64, ne>;

w = int<dn>(w_);
w_hi = rnd(w);
w_lo = w - w_hi;
t_hi = rnd(T);
t_lo = rnd(T - t_hi);
p = rnd(w_hi * t_hi);
e = w_hi * t_hi - p;
va = rnd(w_hi * t_lo);
vb = rnd(w_lo * t_hi);
v = rnd(va + vb);
e2 = rnd(e + v);
hi = rnd(p + e2);
lo = p + e2 - hi;

{ w in [1, 9999999999999999999] /\ T in [1, 2]
  -> (hi + lo - w * T) / (w * T) in ? /\ w_lo in ? }

# hi + lo = (w_hi + w_lo)(t_hi + t_lo) - w_lo t_lo, and the roundings of the three
# products and two sums.
(hi + lo - w * T) / (w * T) ->
  (t_hi + t_lo - T) / T
  + ((va - w_hi * t_lo) + (vb - w_lo * t_hi) + (v - (va + vb)) + (e2 - (e + v)) - w_lo * t_lo)
    / (w * T);
t_hi + t_lo - T -> t_lo - (T - t_hi);

# By binades of w, so that each absolute error is taken relative to its own w.
$ w in (2, 4, 8, 16, 32, 64, 128, 256, 512, 1024, 2048, 4096, 8192, 16384, 32768, 65536, 131072, 262144, 524288, 1048576, 2097152, 4194304, 8388608, 16777216, 33554432, 67108864, 134217728, 268435456, 536870912, 1073741824, 2147483648, 4294967296, 8589934592, 17179869184, 34359738368, 68719476736, 137438953472, 274877906944, 549755813888, 1099511627776, 2199023255552, 4398046511104, 8796093022208, 17592186044416, 35184372088832, 70368744177664, 140737488355328, 281474976710656, 562949953421312, 1125899906842624, 2251799813685248, 4503599627370496, 9007199254740992, 18014398509481984, 36028797018963968, 72057594037927936, 144115188075855872, 288230376151711744, 576460752303423488, 1152921504606846976, 2305843009213693952, 4611686018427387904, 9223372036854775808);
