# SPDX-License-Identifier: MIT
# Benchmarks: a Release build of their own in build-bench (static library),
# the floor check where the linker can build it, then every benchmark, the
# ratios of the run, the scaling table of the 1,000,000-line table on
# threads, plotted into docs/scaling.png (gnuplot; without it the plot is
# skipped), and every core against one job on the 1,000,000-line classic
# and CSV-with-velocity tables, each against its target; cos, sin and 10^x per
# call on each path of vector lanes against the platform's (bench/cos_per_call.sh,
# 9 interleaved rounds on core 0); the program against the last build on the
# platform's libm, commit be41a92, which it builds from git into
# $(BENCH_BUILD)/libm-be41a92 once (bench/against_libm.py, 7 interleaved rounds
# on core 0: the classic table and the CSV with velocity); last the Python
# module beside pyerfa and astropy (bench/python_bench.py, also
# `make bench-python` alone), skipped when the module cannot be built.
BENCH_BUILD ?= build-bench
BENCH_CMAKE_FLAGS ?=
BENCH_FLAGS ?= --benchmark_repetitions=10 --benchmark_enable_random_interleaving=true \
	--benchmark_report_aggregates_only=true

.PHONY: bench bench-python

bench:
	@cmake -S . -B $(BENCH_BUILD) -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
		-DBUILD_SHARED_LIBS=OFF $(BENCH_CMAKE_FLAGS) >/dev/null
	@test -d $(BENCH_BUILD)/bench/CMakeFiles/suncoord_bench.dir || \
		{ echo "make bench: Google Benchmark not found (Debian: libbenchmark-dev)"; exit 1; }
	@env -u MAKEFLAGS -u MAKELEVEL cmake --build $(BENCH_BUILD) -j $(JOBS) --target suncoord_bench \
		suncoord_bench_platform suncoord_cos_per_call suncoord
	@floor=0; \
	if [ -d $(BENCH_BUILD)/bench/CMakeFiles/suncoord_floor_check.dir ]; then \
		env -u MAKEFLAGS -u MAKELEVEL cmake --build $(BENCH_BUILD) -j $(JOBS) \
			--target suncoord_floor_check || exit 1; \
		$(BENCH_BUILD)/bench/suncoord_floor_check || floor=1; \
	else \
		echo "make bench: the linker takes no --wrap: the floor check is skipped"; \
	fi; \
	echo "make bench: the position, its floor and the one-job table with the platform's sin, cos and pow"; \
	$(BENCH_BUILD)/bench/suncoord_bench_platform $(BENCH_FLAGS) \
		--benchmark_filter='^(position|floor|whole_table)$$' \
		--times-out=$(BENCH_BUILD)/platform-times.txt >/dev/null || exit 1; \
	$(BENCH_BUILD)/bench/suncoord_bench $(BENCH_FLAGS) \
		--scaling-series=$(BENCH_BUILD)/scaling-series.txt \
		--platform-times=$(BENCH_BUILD)/platform-times.txt || exit 1; \
	if [ $$floor -ne 0 ]; then \
		echo "make bench: the floor does not make the position's calls: position / floor is not exact"; \
		exit 1; fi
	@echo; sh bench/cos_per_call.sh $(BENCH_BUILD) 9 0
	@echo; python3 bench/against_libm.py $(BENCH_BUILD) --rounds 7 --core 0 --jobs $(JOBS)
	@if ! command -v gnuplot >/dev/null 2>&1; then \
		echo "make bench: gnuplot not found (Debian: gnuplot-nox): no plot"; \
	elif [ -s $(BENCH_BUILD)/scaling-series.txt ]; then \
		mkdir -p docs && \
		gnuplot -e "series='$(BENCH_BUILD)/scaling-series.txt'; output='docs/scaling.png'; cores=$$(nproc)" \
			bench/scaling.gp && echo "make bench: wrote docs/scaling.png"; \
	fi
	@$(MAKE) --no-print-directory bench-python

# The Python module beside pyerfa and astropy, alone: make bench-python.
bench-python:
	@cmake -S . -B $(BENCH_BUILD) -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
		-DBUILD_SHARED_LIBS=OFF $(BENCH_CMAKE_FLAGS) >/dev/null
	@if [ -d $(BENCH_BUILD)/python/CMakeFiles/_suncoord.dir ]; then \
		env -u MAKEFLAGS -u MAKELEVEL cmake --build $(BENCH_BUILD) -j $(JOBS) --target _suncoord \
			>/dev/null || exit 1; \
		echo; \
		PYTHONPATH=$(BENCH_BUILD)/python "$$(cat $(BENCH_BUILD)/python/interpreter)" \
			bench/python_bench.py || exit 1; \
	else \
		echo "make bench: the Python module is not built (Debian: python3-dev python3-numpy pybind11-dev): its benchmark is skipped"; \
	fi
