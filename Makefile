# Everyday commands. `make run` and `make test` work on a fresh Debian
# machine: `make deps` installs what is missing when run as root, and
# otherwise prints the one apt-get line that is needed.
SHELL := /bin/bash
PACKAGES = cmake ninja-build g++ make libgtest-dev libbenchmark-dev pkg-config \
  $(PYTHON_PACKAGES)
RELEASE := build/release

# The Python package (python/): built with pybind11 for Debian's interpreter,
# tested with pytest against the package in the build tree. Debian's
# interpreter by its full path: another python3 earlier on PATH cannot import
# Debian's packages.
PYTHON := /usr/bin/python3
PYTHON_PACKAGES := python3 python3-dev pybind11-dev python3-pybind11 python3-numpy \
  python3-matplotlib python3-pytest python3-dask python3-distributed python3-pandas python3-tqdm

# The Windows DLL: mingw-w64 cross compilers and Wine (32-bit included) for
# its tests. `make windeps` installs them; `make test` runs the Windows tests
# when they are there.
WIN_PACKAGES := g++-mingw-w64-i686-posix g++-mingw-w64-x86-64-posix wine wine64 wine32:i386
# The two DLLs of the product, and the builds the Windows tests run (the
# 32-bit one once more with the host calls __stdcall).
WIN_DIST_PRESETS := mingw32 mingw64
WIN_TEST_PRESETS := mingw32 mingw64 mingw32-stdcall
WIN_MISSING = $(shell for p in $(WIN_PACKAGES); do \
  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q "install ok installed" || echo $$p; done)

.DEFAULT_GOAL := all
.PHONY: all deps format-check release dev run test pytest bench bench-python accuracy accuracydeps clean \
  windeps win wintest dist asan tsan fuzzdeps fuzz install installtest oxt calctest bench-calc \
  calc-screenshot

all: release

# LibreOffice Calc for the extension (calc/): unoidl-write (libreoffice-dev)
# builds its type library, a headless Calc with Python components runs its
# tests. `make deps` installs them as root; without them `make test` says
# that the Calc tests did not run.
CALC_PACKAGES := libreoffice-calc-nogui libreoffice-script-provider-python python3-uno \
  libreoffice-dev
CALC_MISSING = $(shell for p in $(CALC_PACKAGES); do \
  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q "install ok installed" || echo $$p; done)

deps:
	@missing=""; \
	for p in $(PACKAGES) $(if $(filter 0,$(shell id -u)),$(CALC_PACKAGES)); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q "install ok installed" || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  if [ "$$(id -u)" = 0 ]; then \
	    echo "Installing:$$missing"; \
	    apt-get update -q && DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends $$missing </dev/null; \
	  else \
	    echo "Missing packages:$$missing"; \
	    echo "Install them with:  sudo apt-get install -y$$missing"; \
	    exit 1; \
	  fi; \
	fi

# Every C++ file of the repository as the committed .clang-format has it.
format-check:
	@$(MAKE) --no-print-directory deps PACKAGES=clang-format
	@clang-format --dry-run -Werror $$(git ls-files '*.cpp' '*.h' '*.hpp')

# The optimised tool at build/release/steamcalc.
release: deps
	@cmake --preset release >/dev/null
	@cmake --build --preset release

# Debug build with warnings as errors.
dev: deps
	@cmake --preset dev >/dev/null
	@cmake --build --preset dev

run: release
	@./cli/demo.sh $(RELEASE)/steamcalc

# The optimised library, headers, tool, CMake package and pkg-config file
# under PREFIX.
PREFIX := /usr/local
install: release
	@cmake --install $(RELEASE) --prefix $(PREFIX)

# The installed package as another project uses it: installs into a
# temporary prefix and builds and runs examples/consumer against it with
# find_package and with pkg-config (tests/install/run.sh).
installtest: release
	@tests/install/run.sh $(RELEASE)

test: dev
	@ctest --preset dev
	@$(MAKE) --no-print-directory pytest
	@$(MAKE) --no-print-directory installtest
	@if [ -z "$(strip $(WIN_MISSING))" ]; then \
	  $(MAKE) --no-print-directory wintest; \
	else \
	  echo "Windows tests NOT RUN: missing $(strip $(WIN_MISSING)) (make windeps installs them)"; \
	fi
	@if [ -z "$(strip $(CALC_MISSING))" ]; then \
	  $(MAKE) --no-print-directory calctest; \
	else \
	  echo "Calc tests NOT RUN: missing $(strip $(CALC_MISSING)) (make deps as root installs them)"; \
	fi

bench: release
	@$(RELEASE)/bench/steam_bench

# The Python package's tests (tests/python/), on the package of the Debug
# build, its C++ values from that build's tool.
PYTEST_BUILD := build/dev
pytest: dev
	@PYTHONPATH=$(CURDIR)/$(PYTEST_BUILD)/python STEAMCALC_TOOL=$(CURDIR)/$(PYTEST_BUILD)/steamcalc \
	  $(PYTHON) -m pytest -q tests/python

# dist/steamcalc.oxt, the LibreOffice Calc extension, from the optimised
# build's Python package (calc/build_oxt.py).
oxt: release
	@$(PYTHON) calc/build_oxt.py --package $(RELEASE)/python/steamcalc --out dist/steamcalc.oxt

# The extension in real headless Calc (tests/calc/): installed from
# dist/steamcalc.oxt into temporary profiles, its cells against the
# optimised build's tool.
CALC_PYTHONPATH := $(CURDIR)/$(RELEASE)/python:$(CURDIR)/calc
calctest: oxt
	@PYTHONPATH=$(CALC_PYTHONPATH) STEAMCALC_TOOL=$(CURDIR)/$(RELEASE)/steamcalc \
	  STEAMCALC_OXT=$(CURDIR)/dist/steamcalc.oxt $(PYTHON) -m pytest -q -p no:cacheprovider tests/calc

# docs/calc.png, the sheet of docs/calc.md rendered by headless Calc
# (calc/screenshot.py; poppler-utils turns its PDF into pixels).
calc-screenshot: oxt
	@$(MAKE) --no-print-directory deps PACKAGES="poppler-utils"
	@PYTHONPATH=$(CALC_PYTHONPATH) $(PYTHON) calc/screenshot.py --oxt dist/steamcalc.oxt \
	  --out docs/calc.png

# Recalculation time of Calc over the extension beside the Python package
# (bench/calc_bench.py).
bench-calc: oxt
	@PYTHONPATH=$(CALC_PYTHONPATH) $(PYTHON) bench/calc_bench.py --oxt dist/steamcalc.oxt

# ns per element of the Python package's array calls beside the C++ loop
# (bench/python_bench.py), on the optimised build.
bench-python: release
	@PYTHONPATH=$(CURDIR)/$(RELEASE)/python $(PYTHON) bench/python_bench.py \
	  --loop $(RELEASE)/bench/array_loop

# The accuracy report against IAPWS-95 (bench/accuracy/report.py): Debian's
# interpreter and its python3-iapws package, needed by this target only.
# ACCURACY_STATES states per region (ACCURACY_BOX_STATES in the near-critical
# box), the reference computed on ACCURACY_JOBS
# processes. Only the Markdown of the report goes to standard output (the
# build and the progress go to standard error), so `make accuracy >FILE`
# keeps the report alone.
ACCURACY_PACKAGES := python3 python3-iapws
ACCURACY_STATES := 3000
ACCURACY_BOX_STATES := 40000
ACCURACY_JOBS := 6
accuracydeps:
	@$(MAKE) --no-print-directory deps PACKAGES="$(ACCURACY_PACKAGES)"

accuracy:
	@$(MAKE) --no-print-directory release accuracydeps >&2
	@/usr/bin/python3 bench/accuracy/report.py --steamcalc $(RELEASE)/steamcalc \
	  --states $(ACCURACY_STATES) --box-states $(ACCURACY_BOX_STATES) --jobs $(ACCURACY_JOBS)
	@echo
	@echo "### The precise states' u, cv, w and Joule-Thomson coefficient"
	@echo
	@PYTHONPATH=$(CURDIR)/$(RELEASE)/python /usr/bin/python3 bench/accuracy/derived.py \
	  --steamcalc $(RELEASE)/steamcalc --states $(ACCURACY_STATES) \
	  --box-states $(ACCURACY_BOX_STATES) --jobs $(ACCURACY_JOBS)

# The whole test suite under AddressSanitizer and UndefinedBehaviorSanitizer
# (build/asan-ubsan), and under ThreadSanitizer (build/tsan).
# g++ brings both runtimes.
asan: deps
	@cmake --preset asan-ubsan >/dev/null
	@cmake --build --preset asan-ubsan
	@ctest --preset asan-ubsan

tsan: deps
	@cmake --preset tsan >/dev/null
	@cmake --build --preset tsan
	@ctest --preset tsan

# The fuzz targets need clang and its libFuzzer runtime.
FUZZ_PACKAGES := clang-14 libclang-rt-14-dev
fuzzdeps:
	@$(MAKE) --no-print-directory deps PACKAGES="$(FUZZ_PACKAGES)"

# A bounded fuzz run: FUZZ_SECONDS in all, three quarters for the worksheet
# functions and one quarter for the batch reader, each from its seed corpus
# (fuzz/corpus/) and what earlier runs on this machine added to it
# (fuzz/corpus-work/, not committed). A finding stops the run with the
# input in build/fuzz/ and the end of the fuzzer's log on the screen.
FUZZ_SECONDS := 120
FUZZ_LOG_LINES := 40
fuzz: deps fuzzdeps
	@cmake --preset fuzz >/dev/null
	@cmake --build --preset fuzz
	@mkdir -p fuzz/corpus-work/worksheet fuzz/corpus-work/batch
	@set -o pipefail; \
	run() { name=$$1; seconds=$$2; shift 2; \
	  echo "fuzzing $$name for $$seconds s"; \
	  if build/fuzz/fuzz/$$name -max_total_time=$$seconds -timeout=10 -print_final_stats=1 \
	      -artifact_prefix=build/fuzz/$$name- "$$@" >build/fuzz/$$name.log 2>&1; then \
	    grep -E '^(Done|stat::number_of_executed_units|stat::average_exec_per_sec)' build/fuzz/$$name.log; \
	  else \
	    tail -n $(FUZZ_LOG_LINES) build/fuzz/$$name.log; echo "$$name: FINDING (see above)"; return 1; \
	  fi; }; \
	run worksheet_fuzz $$(( $(FUZZ_SECONDS) * 3 / 4 )) fuzz/corpus-work/worksheet fuzz/corpus/worksheet && \
	run batch_fuzz $$(( $(FUZZ_SECONDS) / 4 )) -max_len=140000 fuzz/corpus-work/batch fuzz/corpus/batch

windeps:
	@missing="$(strip $(WIN_MISSING))"; \
	if [ -n "$$missing" ]; then \
	  if [ "$$(id -u)" = 0 ]; then \
	    echo "Installing: $$missing"; \
	    dpkg --add-architecture i386 && \
	    apt-get update -q </dev/null && \
	    DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends $$missing </dev/null; \
	  else \
	    echo "Missing packages: $$missing"; \
	    echo "Install them with:  sudo dpkg --add-architecture i386 && sudo apt-get update && sudo apt-get install -y $$missing"; \
	    exit 1; \
	  fi; \
	fi

# Builds the presets named in WIN_BUILD (in build/PRESET).
WIN_BUILD := $(WIN_TEST_PRESETS)
win: deps
	@if [ -n "$(strip $(WIN_MISSING))" ]; then \
	  echo "The Windows build needs: $(strip $(WIN_MISSING)) (make windeps installs them)"; exit 1; \
	fi
	@for p in $(WIN_BUILD); do \
	  cmake --preset $$p >/dev/null && cmake --build --preset $$p || exit 1; \
	done

# The Windows tests under Wine, against the answers of the native build.
wintest: dev win
	@tests/windows/run.sh build/dev/tests/windows/wincases $(addprefix build/,$(WIN_TEST_PRESETS))

# dist/steamcalc32.dll (the worksheet host's), dist/steamcalc64.dll,
# dist/INSTALL.txt and dist/steamcalc.oxt.
dist:
	@$(MAKE) --no-print-directory win WIN_BUILD="$(WIN_DIST_PRESETS)"
	@$(MAKE) --no-print-directory oxt
	@mkdir -p dist
	@cp build/mingw32/steamcalc32.dll build/mingw64/steamcalc64.dll dist/
	@cp cmake/windows-install.txt dist/INSTALL.txt
	@echo "dist: $$(cd dist && echo *)"

clean:
	rm -rf build dist
