# SPDX-License-Identifier: MIT
# cr_exp10's fast path after the reduction (exp10.cpp): y = 2^(i/128) 10^r in
# double-double. Proves |yh + yl - tx P(r)| / tx with r = rh + rl, P the polynomial of
# degree 7 with the coefficients below (exact, C1 and C2 as head plus tail) and tx =
# 2^(i/128); run with
#   gappa evaluation.g
# Every rounded operation is a double rounded to nearest. The exact steps are written
# as such: two_prod (Dekker) and two_sum (Knuth) are exact for these operands, which
# neither overflow nor underflow (|r| >= 2^-66.3, prove.py); fast_two_sum(a, b) is
# exact as each a here has an exponent at least that of b: the ranges of the a and b of
# the sums are results below (prove.py compares them), and in the products' sums
# (m2h, u2), (m3h, u3) b is at most m's rounding error plus about 2^-52 |m|. The
# table's head is the double nearest tx and its tail the double nearest the rest
# (prove.py checks the table). Hypotheses on rh and rl: the results of reduction.g.
@rnd = float<ieee_64, ne>;

C1_HI = 0x1.26bb1bbb55516p+1;
C1_LO = -0x1.f48ad494ea3e9p-53;
C2_HI = 0x1.53524c73cea69p+1;
C2_LO = -0x1.e2bfab318d695p-53;
C3 = 0x1.0470591de2ca4p+1;
C4 = 0x1.2bd7609fd98c4p+0;
C5 = 0x1.1429ffd1d4d76p-1;
C6 = 0x1.a7ed70847c8b6p-3;
C7 = 0x1.16e4dfc333a87p-4;

rh = rnd(rh_);
rl = rnd(rl_);
r = rh + rl;
th = rnd(tx);
tl = rnd(tx - th);

# q = C3 + rh (C4 + rh (C5 + rh (C6 + rh C7))) in double
q = rnd(C3 + rnd(rh * rnd(C4 + rnd(rh * rnd(C5 + rnd(rh * rnd(C6 + rnd(rh * C7))))))));
# The exact tails of P at rh (Q*h) and at r (Q*).
Qh = C3 + rh * (C4 + rh * (C5 + rh * (C6 + rh * C7)));
Q4 = C4 + r * (C5 + r * (C6 + r * C7));
Q5 = C5 + r * (C6 + r * C7);
Q6 = C6 + r * C7;
Q4h = C4 + rh * (C5 + rh * (C6 + rh * C7));
Q5h = C5 + rh * (C6 + rh * C7);
Q6h = C6 + rh * C7;
Qr = C3 + r * Q4;

# a1 = two_prod(rh, q), a1.lo += rl q
a1h = rnd(rh * q);
a1l0 = rh * q - a1h;
a1l = rnd(a1l0 + rnd(rl * q));
A1 = a1h + a1l;

# a2 = add(C2, a1)
s2h = rnd(C2_HI + a1h);
s2l = C2_HI + a1h - s2h;
w2 = rnd(C2_LO + a1l);
t2 = rnd(s2l + w2);
a2h = rnd(s2h + t2);
a2l = s2h + t2 - a2h;
A2 = a2h + a2l;

# b2 = multiply(a2, r)
m2h = rnd(a2h * rh);
m2l = a2h * rh - m2h;
v2a = rnd(a2h * rl);
v2b = rnd(a2l * rh);
v2 = rnd(v2a + v2b);
u2 = rnd(m2l + v2);
b2h = rnd(m2h + u2);
b2l = m2h + u2 - b2h;
B2 = b2h + b2l;

# a3 = add(C1, b2)
s3h = rnd(C1_HI + b2h);
s3l = C1_HI + b2h - s3h;
w3 = rnd(C1_LO + b2l);
t3 = rnd(s3l + w3);
a3h = rnd(s3h + t3);
a3l = s3h + t3 - a3h;
A3 = a3h + a3l;

# b3 = multiply(a3, r)
m3h = rnd(a3h * rh);
m3l = a3h * rh - m3h;
v3a = rnd(a3h * rl);
v3b = rnd(a3l * rh);
v3 = rnd(v3a + v3b);
u3 = rnd(m3l + v3);
b3h = rnd(m3h + u3);
b3l = m3h + u3 - b3h;
B3 = b3h + b3l;

# a4 = add(1, b3)
s4h = rnd(1 + b3h);
s4l = 1 + b3h - s4h;
t4 = rnd(s4l + b3l);
a4h = rnd(s4h + t4);
a4l = s4h + t4 - a4h;
A4 = a4h + a4l;

# y = multiply(T, a4)
myh = rnd(th * a4h);
myl = th * a4h - myh;
vya = rnd(th * a4l);
vyb = rnd(tl * a4h);
vy = rnd(vya + vyb);
uy = rnd(myl + vy);
yh = rnd(myh + uy);
yl = myh + uy - yh;
Y = yh + yl;

P = 1 + r * (C1_HI + C1_LO + r * (C2_HI + C2_LO + r * Qr));

{ rh in [-0.001176, 0.001176] /\ rl in [-0x1p-60, 0x1p-60] /\ tx in [1, 1.9893]
  -> (Y - tx * P) / tx in ? /\ A4 - P in ? /\ th + tl - tx in ?
     /\ s2h in ? /\ t2 in ? /\ s3h in ? /\ t3 in ? /\ s4h in ? /\ t4 in ? /\ myh in ? /\ uy in ? }

# Each error as the sum of the roundings of its step and of the errors carried in.

Qr - Qh -> rl * Q4 + rh * (Q4 - Q4h);
Q4 - Q4h -> rl * Q5 + rh * (Q5 - Q5h);
Q5 - Q5h -> rl * Q6 + rh * (Q6 - Q6h);
Q6 - Q6h -> rl * C7;

A1 - r * Qr -> r * (q - Qh) - r * (Qr - Qh) + (a1l - (a1l0 + rl * q));
A2 - (C2_HI + C2_LO + r * Qr) -> (A1 - r * Qr) + (t2 - (s2l + w2)) + (w2 - (C2_LO + a1l));
B2 - (C2_HI + C2_LO + r * Qr) * r -> (A2 - (C2_HI + C2_LO + r * Qr)) * r + (u2 - (m2l + v2)) + (v2 - (v2a + v2b)) + (v2a - a2h * rl) + (v2b - a2l * rh) - a2l * rl;
A3 - (C1_HI + C1_LO + r * (C2_HI + C2_LO + r * Qr)) -> (B2 - (C2_HI + C2_LO + r * Qr) * r) + (t3 - (s3l + w3)) + (w3 - (C1_LO + b2l));
B3 - (C1_HI + C1_LO + r * (C2_HI + C2_LO + r * Qr)) * r -> (A3 - (C1_HI + C1_LO + r * (C2_HI + C2_LO + r * Qr))) * r + (u3 - (m3l + v3)) + (v3 - (v3a + v3b)) + (v3a - a3h * rl) + (v3b - a3l * rh) - a3l * rl;
A4 - P -> (B3 - (C1_HI + C1_LO + r * (C2_HI + C2_LO + r * Qr)) * r) + (t4 - (s4l + b3l));
(Y - tx * P) / tx ->
  (A4 - P) * ((th + tl) / tx)
  + ((th + tl - tx) * P + (uy - (myl + vy)) + (vy - (vya + vyb)) + (vya - th * a4l)
     + (vyb - tl * a4h) - tl * a4l) / tx;
(th + tl) / tx -> 1 + (th + tl - tx) / tx;
th + tl - tx -> tl - (tx - th);

# By sixteenths of the range of tx, so that each error is taken relative to its own tx.
$ tx in 16;
