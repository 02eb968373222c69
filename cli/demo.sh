#!/bin/bash
# A short demonstration of steamcalc: a small saturation table.
set -euo pipefail
tool=${1:-build/release/steamcalc}

echo "Saturation line of water"
printf '%10s %14s %14s\n' "t [C]" "p [MPa]" "t(p) [C]"
for t in 0.01 20 50 100 150 200 250 300 350 374; do
  p=$("$tool" pSat "$t")
  printf '%10s %14s %14s\n' "$t" "$p" "$("$tool" tSat "$p" 2>/dev/null || echo "-")"
done
echo
echo "Try:  $tool list"
echo "      $tool tSat 1 --digits 8"
echo "      printf 'pSat 100\ntSat 0.101325\n' | $tool batch"
