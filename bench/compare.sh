#!/bin/bash
# Compares the benchmarks of two builds in one run: for every case that both
# builds have, the two benchmark programs run it in turn, pinned to one CPU,
# and this for several rounds (the order alternating from round to round),
# so that a change of the machine's load falls on both sides alike. Prints
# each case's median time per call (per iteration where a case counts no
# calls) of each build and the speed-up, OLD over NEW. Speed claims come
# from this.
#
#   bench/compare.sh [options] OLD NEW
#
# OLD, NEW: a benchmark program (steam_bench) or a build directory holding
# bench/steam_bench.
#
#   -r ROUNDS    rounds (default 5)
#   -c CPU       the CPU to pin to (default: the last one)
#   -f REGEX     only the cases matching REGEX (Google Benchmark's filter)
#   -t SECONDS   least time per case and run (default 0.1)
#   -o FILE      also write the table to FILE
set -euo pipefail

usage() { sed -n '2,20p' "$0" | sed 's/^# \{0,1\}//'; exit 2; }
rounds=5
cpu=$(($(nproc) - 1))
filter=.
min_time=0.1
out=
while getopts "r:c:f:t:o:h" opt; do
  case $opt in
    r) rounds=$OPTARG ;;
    c) cpu=$OPTARG ;;
    f) filter=$OPTARG ;;
    t) min_time=$OPTARG ;;
    o) out=$OPTARG ;;
    *) usage ;;
  esac
done
shift $((OPTIND - 1))
[ $# -eq 2 ] || usage

program() {  # BINARY_OR_BUILD_DIR
  if [ -d "$1" ]; then echo "$1/bench/steam_bench"; else echo "$1"; fi
}
old=$(program "$1")
new=$(program "$2")
for p in "$old" "$new"; do
  [ -x "$p" ] || { echo "not a benchmark program: $p" >&2; exit 2; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The cases of both programs, in NEW's order.
"$old" --benchmark_list_tests --benchmark_filter="$filter" >"$work/old.list"
"$new" --benchmark_list_tests --benchmark_filter="$filter" >"$work/new.list"
LC_ALL=C awk 'NR == FNR { have[$0] = 1; next } ($0 in have)' "$work/old.list" "$work/new.list" \
  >"$work/cases"
count=$(wc -l <"$work/cases")
[ "$count" -gt 0 ] || { echo "no case that both programs have matches '$filter'" >&2; exit 2; }

# One run of one case: "NAME<TAB>NANOSECONDS", per call where the case
# counts items, otherwise per iteration.
run() {  # PROGRAM CASE
  local pattern
  pattern="^$(printf '%s' "$2" | sed 's/[][\.*^$+?(){}|]/\\&/g')\$"
  taskset -c "$cpu" "$1" --benchmark_filter="$pattern" --benchmark_min_time="$min_time" \
    --benchmark_format=json 2>/dev/null |
    jq -r '.benchmarks[] | select((.run_type // "iteration") == "iteration") |
      [.name, (if .items_per_second then 1e9 / .items_per_second
               else .cpu_time * ({"ns": 1, "us": 1e3, "ms": 1e6, "s": 1e9}[.time_unit])
               end)] | @tsv'
}

for ((r = 1; r <= rounds; ++r)); do
  echo "round $r of $rounds ($count cases)" >&2
  while IFS= read -r c; do
    if ((r % 2)); then
      run "$old" "$c" >>"$work/old"
      run "$new" "$c" >>"$work/new"
    else
      run "$new" "$c" >>"$work/new"
      run "$old" "$c" >>"$work/old"
    fi
  done <"$work/cases"
done

{
  echo "# $(nproc) CPUs, pinned to CPU $cpu, $rounds rounds, median time per call in ns"
  echo "# old: $old"
  echo "# new: $new"
  LC_ALL=C awk -F '\t' '
    function median(s,    a, n, i, j, t) {
      n = split(s, a, " ")
      for (i = 2; i <= n; ++i) for (j = i; j > 1 && a[j - 1] + 0 > a[j] + 0; --j) {
        t = a[j]; a[j] = a[j - 1]; a[j - 1] = t
      }
      return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
    }
    FILENAME ~ /cases$/ { names[++count] = $1; next }
    { side = FILENAME ~ /\/old$/ ? "old" : "new"; times[side, $1] = times[side, $1] " " $2 }
    END {
      printf "%-40s %12s %12s %9s\n", "case", "old", "new", "speed-up"
      for (i = 1; i <= count; ++i) {
        c = names[i]
        if (!((("old", c) in times) && (("new", c) in times))) continue
        o = median(times["old", c]); n = median(times["new", c])
        printf "%-40s %12.1f %12.1f %8.2fx\n", c, o, n, o / n
        logsum += log(o / n); ++k
      }
      if (k) printf "%-40s %12s %12s %8.2fx\n", "geometric mean", "", "", exp(logsum / k)
    }' "$work/cases" "$work/old" "$work/new"
} | tee ${out:+"$out"}
