# SPDX-License-Identifier: MIT
# Windows: a cross build with mingw-w64 in build-windows, its tests under
# Wine, and a zip of the program, the library and its development files.
#   make windows           suncoord.exe and libsuncoord.a
#   make windows-test      the test programs, run by ctest under Wine
#   make windows-package   build-windows/suncoord-VERSION-windows-x86_64.zip
# Debian: g++-mingw-w64-x86-64-posix, googletest (the tests), wine and
# wine64 (running them).
WINDOWS_BUILD ?= build-windows
WINDOWS_CMAKE_FLAGS ?=
# ctest arguments of make windows-test (for instance -R or -E to pick tests).
# The whole suite runs under Wine; the tests of an installed copy, which run
# the host's tools, are not defined in a cross build.
WINDOWS_CTEST_FLAGS ?=

.PHONY: windows windows-configure windows-test windows-package

windows-configure:
	@command -v x86_64-w64-mingw32-g++-posix >/dev/null 2>&1 || \
		{ echo "make windows: x86_64-w64-mingw32-g++-posix not found (Debian: g++-mingw-w64-x86-64-posix)"; exit 1; }
	@cmake -S . -B $(WINDOWS_BUILD) -DCMAKE_BUILD_TYPE=Release \
		-DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/cmake/toolchain-mingw-w64-x86_64.cmake \
		-DCMAKE_PROJECT_suncoord_INCLUDE=$(CURDIR)/cmake/googletest-source.cmake \
		-DCMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE=PRE_TEST \
		$(WINDOWS_CMAKE_FLAGS) >/dev/null

windows: windows-configure
	@$(CMAKE_BUILD) $(WINDOWS_BUILD) -j $(JOBS) --target suncoord suncoord_core

windows-test: windows-configure
	@$(CMAKE_BUILD) $(WINDOWS_BUILD) -j $(JOBS)
	@sh cmake/wine_ctest.sh $(WINDOWS_BUILD) --output-on-failure --no-tests=error -j $(JOBS) \
		$(WINDOWS_CTEST_FLAGS)

# The zip holds bin/suncoord.exe, lib/libsuncoord.a, include/suncoord/,
# lib/cmake/suncoord/, lib/pkgconfig/suncoord.pc, README.md and the manual
# page as text (suncoord.txt), the two documents with CR LF line ends.
windows-package: windows
	@sh cmake/windows_package.sh $(WINDOWS_BUILD)

# How often the Windows runtime's sin, cos and pow differ from glibc's for
# the calls of the Sun's position, and whether that shows in the table:
# validation/libm_agreement.cpp, linked with the library of each build.
LIBM_FLAGS = -std=c++20 -O2 -ffp-contract=off -fno-fast-math -Isrc -Iinclude -I$(BUILD)/include -Ibench
.PHONY: windows-libm

windows-libm: windows configure
	@$(CMAKE_BUILD) $(BUILD) -j $(JOBS) --target suncoord_core >/dev/null
	@mkdir -p $(WINDOWS_BUILD)/libm
	@$(CXX) $(LIBM_FLAGS) validation/libm_agreement.cpp bench/trig_calls.cpp \
		$(BUILD)/libsuncoord.a -lm -o $(WINDOWS_BUILD)/libm/libm_agreement
	@x86_64-w64-mingw32-g++-posix $(LIBM_FLAGS) -static validation/libm_agreement.cpp \
		bench/trig_calls.cpp $(WINDOWS_BUILD)/libsuncoord.a -o $(WINDOWS_BUILD)/libm/libm_agreement.exe
	@$(WINDOWS_BUILD)/libm/libm_agreement write $(WINDOWS_BUILD)/libm/glibc.bin
	@cd $(WINDOWS_BUILD)/libm && WINEPREFIX=$(abspath $(WINDOWS_BUILD))/wine-prefix WINEDEBUG=-all \
		sh $(CURDIR)/cmake/wine_run.sh ./libm_agreement.exe compare glibc.bin
	@rm -f $(WINDOWS_BUILD)/libm/glibc.bin
