# `make run` builds the game and its data and starts it; `make check` builds everything and runs
# the fast tests; `make test` builds and runs every test; `make package` makes the Debian package;
# `make web` builds the browser's site and `make web-serve` serves it; `make web-test` runs the
# browser build's suites under node and its scenarios in Chromium; `make web-budgets` measures the
# browser game beside its floors; `make windows` cross-builds the
# Windows game into dist/ (a zip and an installer) and `make windows-test` runs its tests under
# wine. Each installs what it is missing first.
BUILD ?= build
PACKAGE_BUILD ?= build-package
WINDOWS_BUILD ?= build-windows
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
PREFIX ?= $(HOME)/.local
WEB_BUILD ?= build-web
WEB_PORT ?= 8023

.PHONY: all run-build run check test package windows windows-test install clean web web-build web-serve web-test web-budgets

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

windows:
	@bash scripts/install-deps windows
	@bash scripts/make-windows $(WINDOWS_BUILD) $(JOBS) "$(CMAKE_FLAGS)" $(BUILD)

# The Windows unit suites, the scenarios of dorim.exe and the installer, all under wine.
windows-test: windows
	cd $(WINDOWS_BUILD) && ctest --output-on-failure -j $(JOBS) -L windows

install: run-build
	cmake --install $(BUILD) --prefix $(PREFIX)

# The browser: the libraries built for WebAssembly once, the data from the desktop build's tools,
# then the game and the node suites with emscripten.
# The data and the embedded sounds come from the desktop build in $(BUILD), as it is configured
# (a tree that `make test` made keeps its tests), or from `make run-build` when there is none yet.
web-build: export NODE_PATH = /usr/share/nodejs
web-build:
	@if [ -f $(BUILD)/CMakeCache.txt ]; then \
	  bash scripts/install-deps run && cmake --build $(BUILD) -j $(JOBS) --target dorim_data dorim_resources > /dev/null; \
	else $(MAKE) --no-print-directory run-build; fi
	@bash scripts/install-deps web
	@bash scripts/build-web-libs $(WEB_BUILD) $(JOBS)
	@bash scripts/quiet-build $(WEB_BUILD) $(JOBS) "-DCMAKE_TOOLCHAIN_FILE=cmake/emscripten.cmake \
	  -DCMAKE_BUILD_TYPE=Release -DDORIM_E2E=OFF -DDORIM_HOST_BUILD=$(abspath $(BUILD)) $(WEB_CMAKE_FLAGS)" all

web: web-build
	@echo "== the site is in $(WEB_BUILD)/site"

web-serve: web
	@python3 scripts/web-serve $(WEB_BUILD)/site --port $(WEB_PORT)

# A suite that fails runs once more: under load a real-time wait of the app suite has run out once
# in about fifteen runs; a failure that repeats fails.
web-test: web-build
	cd $(WEB_BUILD) && ctest --output-on-failure -j $(JOBS) -L web --repeat until-pass:2
	node tests/web/scenarios.js $(WEB_BUILD)/site

# The browser budgets (bench/web/budgets.js) beside the bare WebGL 2 page and the scene floor's page,
# which is built here only: its layout comes from the desktop build's tests (`make check` made it).
web-budgets: export NODE_PATH = /usr/share/nodejs
web-budgets: web-build
	@cmake --build $(BUILD) -j $(JOBS) --target dorim_scene_floor_layout > /dev/null || \
	  { echo "the scene floor's layout needs the desktop build with its tests: make check"; exit 1; }
	@bash scripts/quiet-build $(WEB_BUILD) $(JOBS) "" dorim_scene_floor
	node bench/web/budgets.js $(WEB_BUILD)/site --scene-floor $(WEB_BUILD)/scene-floor $(BUDGETS_FLAGS)

clean:
	rm -rf $(BUILD) $(PACKAGE_BUILD) $(WINDOWS_BUILD) dist $(WEB_BUILD)
