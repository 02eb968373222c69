#!/bin/bash
# The golden grid (bench/golden_grid.sh) through `steamcalc batch`.
#
#   bench/golden.sh run STEAMCALC OUT      answers, one "INPUT -> ANSWER" line each
#   bench/golden.sh digest STEAMCALC       SHA-256 of the answers of each function,
#                                          one "DIGEST FUNCTION" line each, in
#                                          the order of the grid
#   bench/golden.sh check STEAMCALC DIGESTS [FUNCTION... | --except FUNCTION...]
#                                          the digests of the named functions
#                                          (of all but the named ones with
#                                          --except, of all without names)
#                                          against the file DIGESTS written by
#                                          `digest`
#   bench/golden.sh compare OLD NEW        OLD, NEW: two steamcalc binaries or two
#                                          files written by `run`; prints the
#                                          changed lines per function, the
#                                          largest relative change and the
#                                          first changes of each function
#
# `compare` exits with 0 only when the answers are byte-identical, `check`
# only when every digest it computes is the one in DIGESTS and, without
# names, every function of DIGESTS is in the grid and every function of the
# grid in DIGESTS.
#
# bench/golden.digest holds the digests of the present answers; the test
# Golden.* compares the build's tool with it. Only a mended fault may change
# an answer: then `bench/golden.sh compare` of the builds before and after
# shows what changed and where, and `bench/golden.sh digest
# build/release/steamcalc > bench/golden.digest` records the new answers in
# the same commit as the mend.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

# The answers to the grid's lines whose function name f meets the awk
# condition (all lines without one).
answers() {  # STEAMCALC OUT [AWK_CONDITION_ON_f]
  local grid
  grid=$(mktemp)
  "$here/golden_grid.sh" | LC_ALL=C awk "{ f = \$1 } ${3:-1}" >"$grid"
  # batch exits 0 when every line is a call; the grid holds only calls.
  "$1" batch <"$grid" | paste -d '\t' "$grid" - | sed 's/\t/ -> /' >"$2"
  rm -f "$grid"
}

# "DIGEST FUNCTION" for each function of a file of answers, in its order.
digests() {  # ANSWERS
  local dir
  dir=$(mktemp -d)
  LC_ALL=C awk -v dir="$dir" '
    { f = $1; if (!(f in seen)) { seen[f] = 1; print f >(dir "/.order") } print >(dir "/" f) }' "$1"
  while read -r f; do
    echo "$(sha256sum <"$dir/$f" | cut -d' ' -f1) $f"
  done <"$dir/.order"
  rm -rf "$dir"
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
    trap 'rm -f "$tmp"' EXIT
    answers "$2" "$tmp"
    digests "$tmp"
    ;;
  check)
    [ $# -ge 3 ] || { echo "usage: $0 check STEAMCALC DIGESTS [FUNCTION... | --except FUNCTION...]" >&2; exit 2; }
    steamcalc=$2
    expected=$3
    shift 3
    mode=only
    if [ "${1:-}" = --except ]; then
      mode=except
      shift
    fi
    [ $# -gt 0 ] || mode=all
    names=" $* "
    # The awk condition on the function f that selects the grid's lines.
    case $mode in
      only) keep="index(\"$names\", \" \" f \" \")" ;;
      except) keep="!index(\"$names\", \" \" f \" \")" ;;
      all) keep=1 ;;
    esac
    tmp=$(mktemp -d)
    trap 'rm -rf "$tmp"' EXIT
    answers "$steamcalc" "$tmp/answers" "$keep"
    digests "$tmp/answers" >"$tmp/actual"
    LC_ALL=C awk -v mode="$mode" -v names="$names" '
      FNR == NR { want[$2] = $1; order[++n] = $2; next }
      { got[$2] = $1; if (!($2 in want)) { print "no digest of " $2 " in the file"; bad = 1 } }
      END {
        for (i = 1; i <= n; ++i) {
          f = order[i]
          selected = mode == "all" || (mode == "only") == (index(names, " " f " ") > 0)
          if (!selected) continue
          if (!(f in got)) { print f ": not in the grid"; bad = 1; continue }
          if (got[f] != want[f]) { print f ": answers changed"; bad = 1; continue }
          ++same
        }
        if (mode == "only") {
          k = split(names, list, " ")
          for (i = 1; i <= k; ++i) if (!(list[i] in want)) { print list[i] ": no digest in the file"; bad = 1 }
        }
        printf "%d functions identical\n", same
        exit bad
      }' "$expected" "$tmp/actual"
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
    sed -n '2,34p' "$0" | sed 's/^# \{0,1\}//'
    exit 2
    ;;
esac
