# The two commands of the README: `make run` and `make test`.
BUILD ?= build
ASAN_BUILD ?= build-asan
PACKAGE_BUILD ?= build-package
JOBS ?= $(shell nproc)

.PHONY: all deps deps-run configure configure-player build player media demo run run-fresh \
	test test-fresh test-asan check-builds install package check-package clean fuzz

all: build

deps:
	@bash scripts/install-deps

# What the player needs to build and to run on its demo, and no more.
deps-run:
	@bash scripts/install-deps run

# Our own builds treat warnings as errors; a distribution's build with its own flags does not.
CONFIGURE = cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DYARVIK_WERROR=ON

# `make run` configures the build folder for the player alone, as the test tools may not be
# installed; the targets that build the tests turn them on in the same folder, where the
# player's objects stay as they were.
configure-player:
	@[ -f $(BUILD)/CMakeCache.txt ] || $(CONFIGURE) -DYARVIK_TESTS=OFF

configure:
	@grep -qs '^YARVIK_TESTS:BOOL=ON$$' $(BUILD)/CMakeCache.txt || $(CONFIGURE) -DYARVIK_TESTS=ON

build: configure
	cmake --build $(BUILD) -j $(JOBS)

player: configure-player
	cmake --build $(BUILD) -j $(JOBS) --target yarvikmp

media: build
	@bash scripts/make-media $(BUILD)/media

demo: player
	@bash scripts/make-media --demo $(BUILD)/media

run: deps-run player demo
	@bash scripts/run-player $(BUILD)

# `make run` in a fresh Debian 12 root, until the player is on the screen: the seconds it took
# and the packages it left installed.
run-fresh: deps
	@bash scripts/test-fresh --run

test: deps build media
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS) --timeout 300

# `make test` as a newcomer would run it, in a fresh Debian 12 root on a clone of HEAD.
test-fresh: deps
	@bash scripts/test-fresh test

# The sanitized build is optimised lightly (-O1 runs the tests about twice as fast as -O0 under
# ASan) with line tables only (-g1: function names, files and lines in every report's stack,
# at a fraction of the full debug information's compile and link time).
test-asan: deps
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" -DYARVIK_SANITIZE=ON \
	  -DYARVIK_WERROR=ON
# Only what the tests run: the player, the test executable, the drag source of the drop test
# and the flooding client of the media-control one, not the benchmarks.
	cmake --build $(ASAN_BUILD) -j $(JOBS) --target yarvikmp yarvik_tests xdnd_drop mpris_flood
	@bash scripts/make-media $(ASAN_BUILD)/media
# Each allocation's stack is unwound fully (eight frames deep, which keeps the tests' pace),
# so it reaches through libraries built without frame pointers to the frames that
# scripts/lsan.supp names. The sanitized player is a few times slower than the Release one, so
# the end-to-end tests give it three times as long to show what they wait for. The journeys
# again at scales 1.5 and 2 (label e2e-scaled) are left to the Release pass of `make test`:
# under the sanitizers they would run the same code once more.
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1:fast_unwind_on_malloc=0:malloc_context_size=8 \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/scripts/lsan.supp YARVIK_E2E_TIME_FACTOR=3 \
	  ctest --output-on-failure -j $(JOBS) --timeout 300 --label-exclude e2e-scaled

# The whole tree built with Debian's hardened flags and with Clang, warnings as errors.
check-builds: deps
	@bash scripts/check-builds

install: build
	cmake --install $(BUILD)

# The package holds a Release build of the executable alone (no tests), stripped by CPack.
package: deps
	cmake -S . -B $(PACKAGE_BUILD) -DCMAKE_BUILD_TYPE=Release -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON
	cmake --build $(PACKAGE_BUILD) -j $(JOBS) --target package-contents
	cd $(PACKAGE_BUILD) && cpack -G DEB

check-package:
	@bash scripts/check-package $(PACKAGE_BUILD)

fuzz: deps
	@bash scripts/run-fuzz 60

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(PACKAGE_BUILD) build-check
