#!/bin/bash
# The golden grid (bench/golden_grid.sh) through `steamcalc batch`.
#
#   bench/golden.sh run STEAMCALC OUT      answers, one "INPUT -> ANSWER" line each
#   bench/golden.sh digest STEAMCALC       SHA-256 of the answers
#   bench/golden.sh compare OLD NEW        OLD, NEW: two steamcalc binaries or two
#                                          files written by `run`; prints the
#                                          changed lines per function, the
#                                          largest relative change and the
#                                          first changes of each function
#
# `compare` exits with 0 only when the answers are byte-identical.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

answers() {  # STEAMCALC OUT
  local grid
  grid=$(mktemp)
  "$here/golden_grid.sh" >"$grid"
  # batch exits 0 when every line is a call; the grid holds only calls.
  "$1" batch <"$grid" | paste -d '\t' "$grid" - | sed 's/\t/ -> /' >"$2"
  rm -f "$grid"
}

# A file of answers, from a binary (run now) or a file written by `run`.
resolve() {  # BINARY_OR_FILE TMP
  if [ -x "$1" ] && [ ! -d "$1" ] && ! head -c 4096 "$1" | grep -q ' -> '; then
    answers "$1" "$2"
  else
    cp "$1" "$2"
  fi
}

case "${1:-}" in
  run)
    [ $# -eq 3 ] || { echo "usage: $0 run STEAMCALC OUT" >&2; exit 2; }
    answers "$2" "$3"
    ;;
  digest)
    [ $# -eq 2 ] || { echo "usage: $0 digest STEAMCALC" >&2; exit 2; }
    tmp=$(mktemp)
    answers "$2" "$tmp"
    sha256sum "$tmp" | cut -d' ' -f1
    rm -f "$tmp"
    ;;
  compare)
    [ $# -eq 3 ] || { echo "usage: $0 compare OLD NEW" >&2; exit 2; }
    old=$(mktemp)
    new=$(mktemp)
    trap 'rm -f "$old" "$new"' EXIT
    resolve "$2" "$old"
    resolve "$3" "$new"
    if cmp -s "$old" "$new"; then
      echo "identical: $(wc -l <"$new") lines"
      exit 0
    fi
    LC_ALL=C paste -d '\n' "$old" "$new" | LC_ALL=C awk '
      function abs(x) { return x < 0 ? -x : x }
      NR % 2 == 1 { o = $0; next }
      {
        ++lines
        if ($0 == o) next
        split(o, a, " -> "); split($0, b, " -> ")
        f = a[1]; sub(/ .*/, "", f)
        ++changed[f]; ++total
        ov = a[2]; nv = b[2]
        if (ov ~ /^-?[0-9.]/ && nv ~ /^-?[0-9.]/) {
          d = abs(nv - ov) / (abs(ov) > 1e-300 ? abs(ov) : 1)
          if (d > worst[f]) { worst[f] = d; worstAt[f] = a[1] " : " ov " -> " nv }
        } else {
          ++kind[f]; if (!(f in kindAt)) kindAt[f] = a[1] " : " ov " -> " nv
        }
        if (shown[f]++ < 3) example[f] = example[f] "    " a[1] " : " ov " -> " nv "\n"
      }
      END {
        printf "%d of %d lines changed\n", total, lines
        for (f in changed) {
          printf "%-10s %7d changed", f, changed[f]
          if (f in worst) printf ", largest relative change %.3g at %s", worst[f], worstAt[f]
          if (f in kind) printf ", %d between a number and nan/error (first %s)", kind[f], kindAt[f]
          printf "\n%s", example[f]
        }
      }'
    exit 1
    ;;
  *)
    sed -n '2,14p' "$0" | sed 's/^# \{0,1\}//'
    exit 2
    ;;
esac
