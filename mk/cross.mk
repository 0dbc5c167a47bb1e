# SPDX-License-Identifier: MIT
# Linux on other processors: cross builds with Debian's cross compilers in
# build-cross-ARCH, their tests under qemu-user, and their Debian packages.
#   make cross ARCH=aarch64          suncoord and the library
#   make cross-test ARCH=aarch64     the test programs, run by ctest under qemu-user
#   make cross-package ARCH=aarch64  build-cross-aarch64-package/*.deb (arm64)
# ARCH is aarch64 (Debian arm64), ppc64le (ppc64el) or riscv64; make cross-test-all
# runs the tests of all three, one after the other.
# Debian: g++-aarch64-linux-gnu, g++-powerpc64le-linux-gnu, g++-riscv64-linux-gnu,
# qemu-user (running the tests) and googletest (its sources, built for the target).
ARCH ?= aarch64
CROSS_ARCHES = aarch64 ppc64le riscv64
CROSS_TRIPLET_aarch64 = aarch64-linux-gnu
CROSS_TRIPLET_ppc64le = powerpc64le-linux-gnu
CROSS_TRIPLET_riscv64 = riscv64-linux-gnu
CROSS_TRIPLET = $(CROSS_TRIPLET_$(ARCH))
CROSS_DEB_ARCH_aarch64 = arm64
CROSS_DEB_ARCH_ppc64le = ppc64el
CROSS_DEB_ARCH_riscv64 = riscv64
CROSS_DEB_ARCH = $(CROSS_DEB_ARCH_$(ARCH))
CROSS_BUILD ?= build-cross-$(ARCH)
CROSS_CMAKE_FLAGS ?=
CROSS_TOOLCHAIN = $(CURDIR)/cmake/toolchain-$(CROSS_TRIPLET).cmake
# The tests that qemu-user cannot run, or that need what Debian's cross C libraries
# lack; every other test of the build runs:
#   Failures.ReadErrorsAreNotTheEndOfInput  reads /proc/self/mem, which the emulator
#                                           serves from its own memory
#   Failures.OutOfMemoryIsSaid              an address-space limit, which the emulator
#                                           itself needs room under
#   Terminal.JapaneseLocalesGetTheirOwnBytes, Terminal.FullWidthAnswersReadAsTyped,
#   Terminal.ALongAnswerIsCutOnAWholeCharacter,
#   Prompts.EachEncodingHoldsTheSameText    Shift-JIS and EUC-JP locales and iconv:
#                                           the cross C library has no gconv modules
#   Terminal.ProgressLineOnALongTable, Terminal.NoProgressLineWhenQuiet,
#   Terminal.NoProgressLineWithoutATerminal a table of a million lines, which takes
#                                           minutes under emulation, past their 120 s
#                                           watchdog
# and the labels sweep (10^8 arguments and more: hours under emulation) and proof (the
# proofs read the sources with this machine's Gappa and Sollya, the same for any target:
# make test runs them).
CROSS_SKIPPED = ^(Failures\.ReadErrorsAreNotTheEndOfInput|Failures\.OutOfMemoryIsSaid|Terminal\.JapaneseLocalesGetTheirOwnBytes|Terminal\.FullWidthAnswersReadAsTyped|Terminal\.ALongAnswerIsCutOnAWholeCharacter|Prompts\.EachEncodingHoldsTheSameText|Terminal\.ProgressLineOnALongTable|Terminal\.NoProgressLineWhenQuiet|Terminal\.NoProgressLineWithoutATerminal$(CROSS_LEFT_OUT))$$
# More tests to leave out, each as "|Suite\.Name" (the CI check's, .ci/checks/65-cross.sh).
CROSS_LEFT_OUT ?=
# ctest arguments of make cross-test (for instance -R to pick tests).
CROSS_CTEST_FLAGS ?=

.PHONY: cross cross-configure cross-test cross-test-all cross-package

cross-configure:
	@[ -n "$(CROSS_TRIPLET)" ] || { echo "make cross: ARCH is one of $(CROSS_ARCHES), not '$(ARCH)'"; exit 1; }
	@command -v $(CROSS_TRIPLET)-g++ >/dev/null 2>&1 || \
		{ echo "make cross: $(CROSS_TRIPLET)-g++ not found (Debian: g++-$(CROSS_TRIPLET))"; exit 1; }
	@cmake -S . -B $(CROSS_BUILD) -DCMAKE_BUILD_TYPE=Release \
		-DCMAKE_TOOLCHAIN_FILE=$(CROSS_TOOLCHAIN) \
		-DCMAKE_PROJECT_suncoord_INCLUDE=$(CURDIR)/cmake/googletest-source.cmake \
		-DCMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE=PRE_TEST \
		$(CROSS_CMAKE_FLAGS) >/dev/null

cross: cross-configure
	@$(CMAKE_BUILD) $(CROSS_BUILD) -j $(JOBS) --target suncoord suncoord_core

cross-test: cross-configure
	@command -v qemu-$(ARCH) >/dev/null 2>&1 || command -v qemu-$(ARCH)-static >/dev/null 2>&1 || \
		{ echo "make cross-test: qemu-$(ARCH) not found (Debian: qemu-user)"; exit 1; }
	@$(CMAKE_BUILD) $(CROSS_BUILD) -j $(JOBS)
	@ctest --test-dir $(CROSS_BUILD) --output-on-failure --no-tests=error -j $(JOBS) \
		-LE 'sweep|proof' -E '$(CROSS_SKIPPED)' $(CROSS_CTEST_FLAGS)

cross-test-all:
	@for arch in $(CROSS_ARCHES); do $(MAKE) --no-print-directory cross-test ARCH=$$arch || exit 1; done

# The packages of make package for the target (packaging/build-packages.sh with the
# cross toolchain), with the build flags dpkg-buildflags gives for the target's
# architecture (dpkg-architecture -a): Debian's name of it in the packages' names and
# control files, the library in /usr/lib/<triplet> (which GNUInstallDirs chooses only
# natively). dpkg-shlibdeps reads the target's C and C++ libraries where their multiarch
# packages are installed (libc6:arm64, libstdc++6:arm64); without them the packages
# depend on libc6, libgcc-s1 and libstdc++6 unversioned (cmake/packaging.cmake).

cross-package:
	@[ -n "$(CROSS_TRIPLET)" ] || { echo "make cross-package: ARCH is one of $(CROSS_ARCHES), not '$(ARCH)'"; exit 1; }
	@CC=$(CROSS_TRIPLET)-gcc dpkg-architecture -a$(CROSS_DEB_ARCH) -f -c \
		sh packaging/build-packages.sh $(CROSS_BUILD)-package $(JOBS) \
		-DCMAKE_TOOLCHAIN_FILE=$(CROSS_TOOLCHAIN) -DCMAKE_INSTALL_LIBDIR=lib/$(CROSS_TRIPLET) \
		$(CROSS_CMAKE_FLAGS)
