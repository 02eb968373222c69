# Everyday commands. `make run` and `make test` work on a fresh Debian
# machine: `make deps` installs what is missing when run as root, and
# otherwise prints the one apt-get line that is needed.
SHELL := /bin/bash
PACKAGES := cmake ninja-build g++ make libgtest-dev libbenchmark-dev libcli11-dev
RELEASE := build/release

.DEFAULT_GOAL := all
.PHONY: all deps release dev run test bench clean

all: release

deps:
	@missing=""; \
	for p in $(PACKAGES); do \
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

test: dev
	@ctest --preset dev

bench: release
	@$(RELEASE)/bench/steam_bench

clean:
	rm -rf build dist
