#!/bin/bash
# Speed of `steamcalc batch` on one thread and on every core, timed by
# hyperfine: 1,000,000 t_ph lines (random states from 0.01 to 100 MPa and
# 200 to 3800 kJ/kg, all phases) and 1,000,000 lines of the air and
# flue-gas functions (random temperatures from -50 to 1450 C). Prints the
# mean time of each, the lines per second and the speed-up of every core
# over one thread, with the CPU count and the load average before and after
# (the machine should be quiet while it runs).
#
#   bench/batch.sh [STEAMCALC [RUNS]]    default build/release/steamcalc, 10 runs
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
steamcalc=$(realpath "${1:-$here/../build/release/steamcalc}")
runs=${2:-10}
lines=1000000
command -v hyperfine >/dev/null || { echo "bench/batch.sh needs hyperfine (apt-get install hyperfine)" >&2; exit 2; }
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

LC_ALL=C awk -v n=$lines 'BEGIN {
  srand(1)
  for (i = 0; i < n; ++i) {
    p = exp(log(0.01) + rand() * log(100 / 0.01)); h = 200 + rand() * 3600
    printf "t_ph %.6g %.6g\n", p, h
  }
}' >"$dir/t_ph.txt"
LC_ALL=C awk -v n=$lines 'BEGIN {
  srand(2)
  split("ViscAir ViscGas LambdaAir LambdaGas MPr MLambda MVisc PrAir PrGas CpCO2 CpN2 CpO2 CpH2O CpAir CpAsh", f, " ")
  for (i = 0; i < n; ++i) {
    k = 1 + int(rand() * 15); t = rand() * 1500 - 50; r = rand() * 0.3
    if (f[k] == "MPr") printf "MPr %.4g\n", r
    else if (f[k] == "MLambda" || f[k] == "MVisc") printf "%s %.5g %.4g\n", f[k], t, r
    else printf "%s %.5g\n", f[k], t
  }
}' >"$dir/gas.txt"

cores=$(nproc)
echo "steamcalc: $steamcalc"
echo "CPUs: $cores; load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
for input in t_ph gas; do
  # Both thread counts give the same bytes.
  cmp -s <("$steamcalc" batch --threads 1 <"$dir/$input.txt") <("$steamcalc" batch <"$dir/$input.txt") ||
    { echo "$input: the answers on one thread and on every core differ" >&2; exit 1; }
  hyperfine --style none --warmup 2 --runs "$runs" --export-csv "$dir/$input.csv" \
    -n "one thread" "'$steamcalc' batch --threads 1 <'$dir/$input.txt' >/dev/null" \
    -n "every core" "'$steamcalc' batch <'$dir/$input.txt' >/dev/null" >/dev/null
  LC_ALL=C awk -F, -v input="$input" -v n=$lines -v cores="$cores" '
    NR == 2 { one = $2; oneSd = $3 }
    NR == 3 { all = $2; allSd = $3 }
    END {
      printf "%-5s one thread  %7.4f s +- %.4f  %6.2f M lines/s\n", input, one, oneSd, n / one / 1e6
      printf "%-5s every core  %7.4f s +- %.4f  %6.2f M lines/s  speed-up %.2f (%.2f x %d cores)\n",
        input, all, allSd, n / all / 1e6, one / all, one / all / cores, cores
    }' "$dir/$input.csv"
done
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
