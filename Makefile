# SPDX-License-Identifier: MIT
# Convenience front end to CMake.
BUILD ?= build
PREFIX ?= /usr/local
CMAKE_FLAGS ?=
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
# make package: a build tree of its own, configured as a distribution's
# package build (packaging/build-packages.sh); CMAKE_FLAGS apply there too.
PACKAGE_BUILD ?= $(BUILD)-package

# cmake --build runs make again: without the outer make's flags and level
# it prints no "Entering directory" lines (its -j is given).
CMAKE_BUILD = env -u MAKEFLAGS -u MFLAGS -u MAKELEVEL cmake --build

.PHONY: all configure build run test check clean install package golden

all: build

configure:
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release $(CMAKE_FLAGS) >/dev/null

build: configure
	@$(CMAKE_BUILD) $(BUILD) -j $(JOBS)

run: configure
	@$(CMAKE_BUILD) $(BUILD) -j $(JOBS) --target suncoord >/dev/null
	@$(BUILD)/suncoord

# A build without tests (no GoogleTest, or BUILD_TESTING=OFF) fails here.
# The tests' output is in $(BUILD)/test.log; a failure prints it, and one
# line sums up.
test: build
	@sh mk/ctest_summary.sh $(BUILD) $(JOBS)

# The quick loop: every test but the sweeps (label sweep) and the accuracy runs
# against ERFA (label accuracy), which make test runs too; output in
# $(BUILD)/check.log.
check: build
	@sh mk/ctest_summary.sh $(BUILD) $(JOBS) check -LE 'sweep|accuracy'

# Builds only what is installed: the program and the library.
install: configure
	@$(CMAKE_BUILD) $(BUILD) -j $(JOBS) --target suncoord suncoord_core
	cmake --install $(BUILD) --prefix $(PREFIX)

# The .tar.gz and the Debian packages, in $(PACKAGE_BUILD).
package:
	@sh packaging/build-packages.sh $(PACKAGE_BUILD) $(JOBS) $(CMAKE_FLAGS)

# The regression pins of tests/data/pins (traces and transcripts) rewritten by this build,
# for an intended change only (tests/data/README.md): review the diff.
GOLDEN_FILES = tests/data/pins

golden: build
	@sh tests/data/pins/refresh.sh $(BUILD)
	@if command -v git >/dev/null 2>&1 && git rev-parse --git-dir >/dev/null 2>&1; then \
		if git diff --quiet -- $(GOLDEN_FILES); then echo "make golden: no golden file changed"; \
		else git diff --stat -- $(GOLDEN_FILES); fi; fi

clean:
	rm -rf $(BUILD) $(PACKAGE_BUILD)

# Further targets of the optional parts (fuzzing, benchmarks, accuracy).
-include mk/*.mk
