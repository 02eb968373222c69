#!/bin/bash
# Runs the Windows tests of the library DLL under Wine, headless:
#
#   tests/windows/run.sh WINCASES BUILD_DIR...
#
# WINCASES is the native build's case generator; each BUILD_DIR is a mingw
# build (presets mingw32, mingw64, mingw32-stdcall) holding the library DLL,
# the stand-in MCADUSER.DLL and the test host. For each one it checks with
# objdump that the DLL imports only the two host calls of MCADUSER.DLL and
# system DLLs and exports nothing, then runs the test host on the native
# answers in a Wine prefix of its own. Fails unless every test host prints
# its summary line with 0 failed (Wine can exit 0 without running anything).
set -euo pipefail
export LC_ALL=C

if [ $# -lt 2 ]; then
  echo "usage: $0 WINCASES BUILD_DIR..." >&2
  exit 2
fi
wincases=$1
shift

# What a DLL may import; the library DLL exports nothing (the host finds the
# worksheet functions through the records registered at process attach).
allowed_dlls=$'KERNEL32.dll\nMCADUSER.DLL\nmsvcrt.dll'
allowed_host_calls=$'CreateUserErrorMessageTable\nCreateUserFunction'
# The case generator or one test host run may take this long (seconds)
# before it counts as hanging.
run_limit=600

work=$(mktemp -d)
export WINEPREFIX=$work/wineprefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY
cleanup() {
  if [ -d "$WINEPREFIX" ]; then wineserver -k >/dev/null 2>&1 || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

# Failed checks of the test hosts, and failures of this script's own checks.
total_passed=0
total_failed=0
failures=0
note_failure() {
  echo "FAIL $*"
  failures=$((failures + 1))
}

# objdump -p of a DLL: the names of the DLLs it imports, the functions it
# imports from MCADUSER.DLL, and the names it exports.
imported_dlls() { sed -n 's/^\tDLL Name: //p' "$1" | sort; }
host_calls() {
  awk '/^\tDLL Name: /{inside = ($3 == "MCADUSER.DLL"); next}
       inside && NF == 0 {inside = 0}
       inside && $1 ~ /^[0-9a-f]+$/ && NF == 3 {print $3}' "$1" | sort
}
exported_names() {
  awk '/^\[Ordinal\/Name Pointer\] Table/{inside = 1; next}
       inside && NF == 0 {inside = 0}
       inside {print $NF}' "$1"
}

check_dll() {
  local dll=$1 objdump=$2 dump=$work/objdump.txt
  "$objdump" -p "$dll" >"$dump"
  local dlls calls exports
  dlls=$(imported_dlls "$dump")
  calls=$(host_calls "$dump")
  exports=$(exported_names "$dump")
  [ "$dlls" = "$allowed_dlls" ] ||
    note_failure "$dll imports from: $(echo $dlls); allowed: $(echo $allowed_dlls)"
  [ "$calls" = "$allowed_host_calls" ] ||
    note_failure "$dll imports from MCADUSER.DLL: $(echo $calls); expected: $(echo $allowed_host_calls)"
  [ -z "$exports" ] || note_failure "$dll exports: $(echo $exports); expected nothing"
  echo "$dll: imports $(echo $dlls), host calls $(echo $calls), no exports"
}

cases=$work/cases.txt
if ! timeout "$run_limit" "$wincases" >"$cases"; then
  echo "FAIL $wincases did not write the cases"
  echo "windows: 0 passed, 1 failed"
  exit 1
fi
echo "cases: $(grep -c '^case ' "$cases") for $(grep -c '^record ' "$cases") functions"

wineboot -i >/dev/null 2>&1
cases_win=$(winepath -w "$cases" 2>/dev/null)

for dir in "$@"; do
  dll=
  for candidate in steamcalc32.dll steamcalc64.dll; do
    if [ -f "$dir/$candidate" ]; then dll=$candidate; fi
  done
  case "$dll" in
    steamcalc32.dll) bits=32 objdump=i686-w64-mingw32-objdump ;;
    steamcalc64.dll) bits=64 objdump=x86_64-w64-mingw32-objdump ;;
    *)
      note_failure "$dir: no library DLL"
      continue
      ;;
  esac
  check_dll "$dir/$dll" "$objdump"

  log=$work/testhost-$(basename "$dir").log
  status=0
  (cd "$dir" && timeout "$run_limit" wine "testhost$bits.exe" "$dll" "$cases_win") \
    </dev/null >"$log" 2>&1 || status=$?
  tr -d '\r' <"$log" >"$log.txt"
  sed "s|^|$dir: |" "$log.txt"
  summary=$(grep -E '^[0-9]+ passed, [0-9]+ failed$' "$log.txt" | tail -n 1 || true)
  if [ -z "$summary" ]; then
    note_failure "$dir: the test host printed no summary (exit status $status)"
    continue
  fi
  read -r p _ f _ <<<"$summary"
  total_passed=$((total_passed + p))
  total_failed=$((total_failed + f))
  if [ "$f" != 0 ]; then
    echo "FAIL $dir: $summary"
  elif [ "$status" != 0 ]; then
    note_failure "$dir: $summary but exit status $status"
  fi
done

echo "windows: $total_passed passed, $((total_failed + failures)) failed"
[ "$total_failed" = 0 ] && [ "$failures" = 0 ]
