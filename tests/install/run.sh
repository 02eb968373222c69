#!/bin/bash
# The installed package as a program outside this project sees it:
#
#   tests/install/run.sh BUILD_DIR
#
# installs BUILD_DIR (a configured and built tree of this project) into a
# temporary prefix, builds examples/consumer against it with find_package
# (shared library, then static), once more with the pkg-config line, and as a
# subproject from the sources (add_subdirectory), runs each, and checks that
#  - every build prints the values that the installed steamcalc tool prints
#    for the same calls, and the library's version;
#  - the project version, the tool's --version, the CMake package version
#    and the pkg-config version are one and the same;
#  - the shared build loads the installed libsteamcalc.so;
#  - each installed header compiles on its own;
#  - the installed Python package (where the build has one) imports from the
#    prefix and gives the tool's values;
#  - as a user meets it from a clean prefix: PREFIX=$HOME/.local (HOME a
#    new directory) installs a tool that runs, a library that a program
#    built with the pkg-config line finds without LD_LIBRARY_PATH, and a
#    package that Debian's interpreter imports without PYTHONPATH; the
#    prefix /usr/local (installed under DESTDIR) puts the package where
#    Debian's interpreter looks.
# Prints "install: N passed, M failed" last and exits non-zero on a failure.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$here/../.." && pwd)
build=${1:?usage: $0 BUILD_DIR}
build=$(cd "$build" && pwd)
# Builds run on at most 6 jobs unless the caller says otherwise.
export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-6}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
passed=0
failed=0

# Runs a command with its output in LOG, which is shown if it fails.
logged() {  # LOG COMMAND...
  local log=$1
  shift
  "$@" >>"$log" 2>&1 || { cat "$log"; echo "install: FAILED $*"; exit 1; }
}

check() {  # DESCRIPTION EXPECTED ACTUAL
  if [ "$2" == "$3" ]; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    echo "install: FAILED $1"
    echo "  expected: $2"
    echo "  actual:   $3"
  fi
}

logged "$work/install.log" cmake --install "$build" --prefix "$prefix"
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
tool=$prefix/bin/steamcalc
check "tool --version" "steamcalc $version" "$("$tool" --version)"
export PKG_CONFIG_PATH=$prefix/lib/pkgconfig
check "pkg-config version" "$version" "$(pkg-config --modversion steamcalc)"

# Each installed header compiles on its own, without a warning.
for header in "$prefix"/include/steamcalc/*.hpp; do
  logged "$work/headers.log" c++ -std=c++17 -Wall -Wextra -Wpedantic -Werror -fsyntax-only \
    -x c++ -I"$prefix/include" - <<<"#include <steamcalc/$(basename "$header")>"
  passed=$((passed + 1))
done

# What the example prints, from the installed tool.
value() { "$tool" --digits 17 "$@"; }
h=$(value h_tp 500 10)
expected="h_tp(500, 10) = $h kJ/kg
t_ph(10, h) = $(value t_ph 10 "$h") C
x_ph(1, 2000) = $(value x_ph 1 2000)
FiCross(2, 600, 300, 100, 250) = $(value FiCross 2 600 300 100 250)
error 3: h_tp: t = 900 °C is outside the range 0.01 to 800 °C (error 3)
pSat(400): code 1, argument 0, value nan
$("$tool" list | wc -l) functions
h_ps(p,s): specific enthalpy, kJ/kg
  p, pressure in MPa, 0.0006112 to 100 (error 4)
  s, specific entropy in kJ/(kg K)
steamcalc $version"

for kind in shared static; do
  static=OFF
  [ $kind == static ] && static=ON
  logged "$work/$kind.log" cmake -S "$source_dir/examples/consumer" -B "$work/$kind" -G Ninja \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_PREFIX_PATH="$prefix" -DSTEAMCALC_STATIC=$static
  check "find_package version ($kind)" "-- steamcalc package version $version" \
    "$(grep -- '-- steamcalc package version' "$work/$kind.log")"
  logged "$work/$kind.log" cmake --build "$work/$kind"
  check "example output, find_package ($kind)" "$expected" "$("$work/$kind/consumer")"
  check "README's first program prints what the README shows ($kind)" \
    "$(cat "$source_dir/examples/consumer/first_steps.out")" "$("$work/$kind/first_steps")"
done
check "the shared build loads the installed library" "$prefix/lib/libsteamcalc.so.0" \
  "$(ldd "$work/shared/consumer" | sed -n 's/^.*libsteamcalc[^ ]* => \([^ ]*\) .*$/\1/p')"

# steamcalc as a subproject: the library alone, without the packages that
# only its tests, benchmarks and tool need.
logged "$work/subproject.log" cmake -S "$source_dir/examples/consumer" -B "$work/subproject" \
  -G Ninja -DCMAKE_BUILD_TYPE=Release -DSTEAMCALC_SOURCE_DIR="$source_dir" \
  -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON
logged "$work/subproject.log" cmake --build "$work/subproject"
check "example output, subproject" "$expected" "$("$work/subproject/consumer")"
check "a subproject builds the library only" \
  "consumer first_steps steamcalc/libsteamcalc.a steamcalc/libsteamcalc.so.$version" \
  "$(ninja -C "$work/subproject" -t targets all | sed -n 's/^\([^:]*\): CXX_[A-Z_]*LINKER.*$/\1/p' |
     sort | tr '\n' ' ' | sed 's/ $//')"

# The one line of a build without CMake.
logged "$work/pkg-config.log" c++ -std=c++17 "$source_dir/examples/consumer/main.cpp" \
  $(pkg-config --cflags --libs steamcalc) -o "$work/pkg-config-consumer"
check "example output, pkg-config" "$expected" "$("$work/pkg-config-consumer")"

# The Python package, where the build made it: Debian's interpreter imports
# it from the prefix and gets the tool's values.
python_version=$(/usr/bin/python3 -c 'import sys; print("%d.%d" % sys.version_info[:2])')
python_dir=lib/python$python_version/site-packages
has_python=0
[ -d "$prefix/$python_dir/steamcalc" ] && has_python=1
if [ $has_python = 1 ]; then
  python_out=$(cd "$work" && PYTHONPATH="$prefix/$python_dir" /usr/bin/python3 -c '
import steamcalc
print(steamcalc.__file__)
print(steamcalc.__version__)
print("%.17g" % steamcalc.h_tp(500, 10))')
  check "Python package from the prefix, its version and h_tp(500, 10)" \
    "$prefix/$python_dir/steamcalc/__init__.py
$version
$h" "$python_out"
fi

# As a new user installs it: make install PREFIX=$HOME/.local, then the
# tool, the pkg-config line and `import steamcalc`, with nothing set.
home=$work/home
mkdir -p "$home"
user=$home/.local
logged "$work/user.log" env HOME="$home" cmake --install "$build" --prefix "$user"
check "installed tool runs" "3374.14" "$(cd "$home" && env -i PATH=/usr/bin:/bin "$user/bin/steamcalc" h_tp 500 10)"
logged "$work/user.log" env HOME="$home" PKG_CONFIG_PATH="$user/lib/pkgconfig" bash -c \
  "c++ -std=c++17 '$source_dir/examples/consumer/main.cpp' \$(pkg-config --cflags --libs steamcalc) -o '$work/user-consumer'"
check "a pkg-config build from \$HOME/.local runs without LD_LIBRARY_PATH" "$expected" \
  "$(env -i PATH=/usr/bin:/bin "$work/user-consumer")"
# The README's first program, built with the README's line.
logged "$work/user.log" env PKG_CONFIG_PATH="$user/lib/pkgconfig" bash -c \
  "cd '$source_dir/examples/consumer' && c++ -std=c++17 first_steps.cpp \$(pkg-config --cflags --libs steamcalc) -o '$work/user-first-steps'"
check "the README's first program, built with its pkg-config line" \
  "$(cat "$source_dir/examples/consumer/first_steps.out")" "$(env -i PATH=/usr/bin:/bin "$work/user-first-steps")"
# The precise-state example of docs/states.md, built the same way.
logged "$work/user.log" env PKG_CONFIG_PATH="$user/lib/pkgconfig" bash -c \
  "c++ -std=c++17 '$source_dir/examples/consumer/state.cpp' \$(pkg-config --cflags --libs steamcalc) -o '$work/user-state'"
check "docs/states.md's example prints what the page says" \
  "32.8970 C  x = 0.7516  dh = 1445.56 kJ/kg
0.005 MPa, cp at the inlet 2.8004 kJ/(kg K)" "$(env -i PATH=/usr/bin:/bin "$work/user-state")"
if [ $has_python = 1 ]; then
  check "Debian's interpreter imports the package from \$HOME/.local" \
    "$user/lib/python$python_version/site-packages/steamcalc/__init__.py $h" \
    "$(cd "$home" && env -i HOME="$home" PATH=/usr/bin:/bin /usr/bin/python3 -c \
       'import steamcalc; print(steamcalc.__file__, "%.17g" % steamcalc.h_tp(500, 10))')"
  # /usr/local: the package beside Debian's own packages of that prefix,
  # on the interpreter's path.
  logged "$work/destdir.log" env DESTDIR="$work/root" cmake --install "$build" --prefix /usr/local
  local_dir=/usr/local/lib/python$python_version/dist-packages
  check "the prefix /usr/local puts the package in $local_dir" "yes" \
    "$([ -f "$work/root$local_dir/steamcalc/__init__.py" ] && echo yes || echo no)"
  check "$local_dir is on the path of Debian's interpreter" "yes" \
    "$(/usr/bin/python3 -c "import sys; print('yes' if '$local_dir' in sys.path else 'no')")"
fi

echo "install: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
