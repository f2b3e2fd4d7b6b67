# `make run` builds the game and its data and starts it; `make check` builds everything and runs
# the fast tests; `make test` builds and runs every test; `make package` makes the Debian package.
# Each installs what it is missing first.
BUILD ?= build
PACKAGE_BUILD ?= build-package
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
PREFIX ?= $(HOME)/.local

.PHONY: all run-build run check test package install clean

all: run-build

# Only the game and its data: no tests, benchmarks or their libraries.
run-build:
	@bash scripts/install-deps run
	@bash scripts/quiet-build $(BUILD) $(JOBS) "-DDORIM_TESTS=OFF $(CMAKE_FLAGS)" dorim

run: run-build
	@echo "== starting $(BUILD)/dorim"
	@$(BUILD)/dorim

# The edit-build-test loop: every test but the end-to-end scenarios and the performance figures.
check:
	@bash scripts/install-deps test
	@bash scripts/quiet-build $(BUILD) $(JOBS) "-DDORIM_TESTS=ON $(CMAKE_FLAGS)" all
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS) -LE "e2e|perf"

test:
	@bash scripts/install-deps test
	@bash scripts/quiet-build $(BUILD) $(JOBS) "-DDORIM_TESTS=ON $(CMAKE_FLAGS)" all
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

package:
	@bash scripts/install-deps test
	@bash scripts/make-package $(PACKAGE_BUILD) $(JOBS) "$(CMAKE_FLAGS)"

install: run-build
	cmake --install $(BUILD) --prefix $(PREFIX)

clean:
	rm -rf $(BUILD) $(PACKAGE_BUILD)
