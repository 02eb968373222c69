#!/bin/bash
# Writes the golden grid on standard output: `steamcalc batch` lines for
# every worksheet function over its ranges, just inside and outside its
# limits, the special values, and dense bands where the equations meet
# (340 C, 371.35 C, 550 C, the near-critical states at 20 to 25 MPa and the
# top of the saturation line). About 420,000 lines. The numbers are written
# as short decimals, so that every build reads the same doubles.
#
#   bench/golden_grid.sh > grid.txt
set -euo pipefail
LC_ALL=C exec awk '
function line(s) { print s }
function num(x) { return sprintf("%.10g", x) }
# Values k*step for k = 0..n, offset by a.
function linear(arr, a, b, step,    n, k, c) {
  n = int((b - a) / step + 0.5); c = 0
  for (k = 0; k <= n; ++k) arr[++c] = num(a + k * step)
  return c
}
# Values a * r^k up to b, then b itself.
function geometric(arr, a, b, r,    c, x) {
  c = 0
  for (x = a; x < b * (1 - 1e-12); x *= r) arr[++c] = num(x)
  arr[++c] = num(b)
  return c
}
function append(dst, n, src, m,    k) {
  for (k = 1; k <= m; ++k) dst[n + k] = src[k]
  return n + m
}
function specials(arr, n) {
  arr[++n] = "nan"; arr[++n] = "inf"; arr[++n] = "-inf"; arr[++n] = "0"; arr[++n] = "-1"
  arr[++n] = "1e300"; arr[++n] = "-1e300"; arr[++n] = "1e-300"
  return n
}
function one(name, xs, nx,    i) {
  for (i = 1; i <= nx; ++i) line(name " " xs[i])
}
function two(name, xs, nx, ys, ny,    i, j) {
  for (i = 1; i <= nx; ++i) for (j = 1; j <= ny; ++j) line(name " " xs[i] " " ys[j])
}
BEGIN {
  # --- Saturation line and saturated states: t in C.
  n = linear(tsat, 0, 374, 0.25)
  n = append(tsat, n, dense, linear(dense, 370, 374.12, 0.001))
  m = split("0.01 0.005 0.00999999 0.0100001 339.99999 340 340.00001 371.34999 371.35 371.35001 374.0 374.0000001 374.1165481 374.1165482 374.119 374.12 374.1200001 375 -273.15 1000", edge, " ")
  n = append(tsat, n, edge, m)
  n = specials(tsat, n)
  split("pSat h1Sat h2Sat v1Sat v2Sat s1Sat s2Sat", fs, " ")
  for (f = 1; f <= 7; ++f) one(fs[f], tsat, n)

  n = linear(ttr, 0, 374, 0.5)
  n = append(ttr, n, dense, linear(dense, 339.8, 340.2, 0.005))
  n = append(ttr, n, dense, linear(dense, 371, 374, 0.01))
  n = append(ttr, n, edge, m)
  n = specials(ttr, n)
  split("Cp1Sat Cp2Sat Visc1Sat Visc2Sat Lambda1Sat Lambda2Sat", fs, " ")
  for (f = 1; f <= 6; ++f) one(fs[f], ttr, n)

  # --- Saturation temperature: p in MPa.
  n = geometric(psat, 0.0006112, 22.115, 1.02)
  n = append(psat, n, dense, linear(dense, 21.8, 22.125, 0.0005))
  k = split("0.0006111 0.0006112 0.00061121 22.115 22.1150001 22.12 100 0.101325", edge2, " ")
  n = append(psat, n, edge2, k)
  n = specials(psat, n)
  one("tSat", psat, n)

  # --- Temperature and pressure.
  nt = linear(t1, 0, 800, 5)
  k = split("0.01 0.005 339.999 340 340.001 371.35 374.1165481 549.999 550 550.001 799.99 800 800.01", e3, " ")
  nt = append(t1, nt, e3, k)
  nt = specials(t1, nt)
  np = geometric(p1, 0.0006112, 100, 1.2)
  k = split("0.0006111 0.00061121 0.101325 16.5 22.12 22.115 99.999 100.0000001 1000", e4, " ")
  np = append(p1, np, e4, k)
  np = specials(p1, np)
  split("h_tp v_tp s_tp", fs, " ")
  for (f = 1; f <= 3; ++f) two(fs[f], t1, nt, p1, np)
  ntc = linear(tc, 330, 400, 0.25); npc = linear(pc, 14, 30, 0.1)
  for (f = 1; f <= 3; ++f) two(fs[f], tc, ntc, pc, npc)
  nt2 = linear(t2, 0, 800, 10)
  k = split("0.01 339.95 340.05 371.3 371.4 374 374.2 549.9 550.1 799.5 800 800.01 nan", e3b, " ")
  nt2 = append(t2, nt2, e3b, k)
  np2 = geometric(p2, 0.0006112, 100, 1.4)
  np2 = append(p2, np2, e4, split("0.0006111 0.101325 16.5 22.12 22.115 99.999 100.0000001 1000", e4, " "))
  split("Cp Visc Lambda", fs, " ")
  for (f = 1; f <= 3; ++f) two(fs[f], t2, nt2, p2, np2)
  ntc = linear(tc, 300, 390, 1); npc = linear(pc, 15, 25, 0.25)
  for (f = 1; f <= 3; ++f) two(fs[f], tc, ntc, pc, npc)

  # --- Pressure and enthalpy (kJ/kg), pressure and entropy (kJ/(kg K)).
  np = geometric(p3, 0.0006112, 100, 1.25)
  k = split("0.0006111 22.11 22.115 22.12 22.13 100.0000001", e5, " ")
  np = append(p3, np, e5, k)
  np = specials(p3, np)
  nh = linear(h, -20, 4200, 20); nh = specials(h, nh)
  ns = linear(s, -0.05, 9.6, 0.05); ns = specials(s, ns)
  split("t_ph v_ph s_ph x_ph", fs, " ")
  for (f = 1; f <= 4; ++f) two(fs[f], p3, np, h, nh)
  split("t_ps h_ps v_ps x_ps", fs, " ")
  for (f = 1; f <= 4; ++f) two(fs[f], p3, np, s, ns)
  npc = linear(pc, 20, 22.14, 0.02); nhc = linear(hc, 1700, 2800, 10); nsc = linear(sc, 3.8, 5.4, 0.02)
  split("t_ph v_ph s_ph x_ph", fs, " ")
  for (f = 1; f <= 4; ++f) two(fs[f], pc, npc, hc, nhc)
  split("t_ps h_ps v_ps x_ps", fs, " ")
  for (f = 1; f <= 4; ++f) two(fs[f], pc, npc, sc, nsc)

  # --- Temperature and volume (m3/kg).
  nv = geometric(v, 0.0009, 300, 1.15)
  k = split("0.00317 0.0031 0.0033 0.00232558 0.00080072863410817798", e6, " ")
  nv = append(v, nv, e6, k)
  nv = specials(v, nv)
  split("s_tv h_tv p_tv", fs, " ")
  for (f = 1; f <= 3; ++f) two(fs[f], t1, nt, v, nv)

  # --- Air and flue gas: t in C, r the water-vapour fraction.
  ng = linear(tg, -100, 1600, 1); ng = specials(tg, ng)
  split("ViscAir ViscGas LambdaAir LambdaGas PrAir PrGas CpCO2 CpN2 CpO2 CpH2O CpAir CpAsh", fs, " ")
  for (f = 1; f <= 12; ++f) one(fs[f], tg, ng)
  nr = linear(r, -0.05, 0.5, 0.005); nr = specials(r, nr)
  one("MPr", r, nr)
  ng = linear(tg, 0, 1600, 20); ng = specials(tg, ng)
  two("MLambda", tg, ng, r, nr)
  two("MVisc", tg, ng, r, nr)

  # --- Cross-flow exchanger: n passes, hot stream tsp1 -> tsp2, cold t1 -> t2.
  split("1 2 3 4 nan", pass, " ")
  for (a = 1; a <= 5; ++a)
    for (ts1 = 200; ts1 <= 600; ts1 += 100)
      for (ts2 = 100; ts2 <= 500; ts2 += 50)
        for (c1 = 20; c1 <= 300; c1 += 40)
          for (c2 = 40; c2 <= 560; c2 += 40) {
            line("FiCross " pass[a] " " ts1 " " ts2 " " c1 " " c2)
            line("dtCross " pass[a] " " ts1 " " ts2 " " c1 " " c2)
          }
}'
