# Convenience front end to CMake.
BUILD ?= build
PREFIX ?= /usr/local
CMAKE_FLAGS ?=
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: all configure build run test clean install package

all: build

configure:
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: configure
	@cmake --build $(BUILD) -j $(JOBS) --target suncoord >/dev/null
	@$(BUILD)/suncoord

# A build without tests (no GoogleTest, or BUILD_TESTING=OFF) fails here.
test: build
	ctest --test-dir $(BUILD) --output-on-failure --no-tests=error -j $(JOBS)

# Builds only what is installed: the program and the library.
install: configure
	@cmake --build $(BUILD) -j $(JOBS) --target suncoord suncoord_core
	cmake --install $(BUILD) --prefix $(PREFIX)

# The .tar.gz and the Debian package, in $(BUILD).
package: configure
	@cmake --build $(BUILD) -j $(JOBS) --target suncoord suncoord_core
	cd $(BUILD) && cpack

clean:
	rm -rf $(BUILD)

# Further targets of the optional parts (fuzzing, benchmarks, accuracy).
-include mk/*.mk
