# SPDX-License-Identifier: MIT
# Accuracy against ERFA: a Release build of its own in build-accuracy, then
# docs/accuracy.md (the figures, also printed) and docs/accuracy.png (plot).
ACCURACY_BUILD ?= build-accuracy
ACCURACY_CMAKE_FLAGS ?=

.PHONY: accuracy

accuracy:
	@command -v gnuplot >/dev/null 2>&1 || \
		{ echo "make accuracy: gnuplot not found (Debian: gnuplot-nox)"; exit 1; }
	@cmake -S . -B $(ACCURACY_BUILD) -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
		$(ACCURACY_CMAKE_FLAGS) >/dev/null
	@test -d $(ACCURACY_BUILD)/validation/CMakeFiles/suncoord_validate.dir || \
		{ echo "make accuracy: ERFA not found with pkg-config (Debian: liberfa-dev, pkg-config)"; exit 1; }
	@$(CMAKE_BUILD) $(ACCURACY_BUILD) -j $(JOBS) --target suncoord_validate
	@mkdir -p docs
	@$(ACCURACY_BUILD)/validation/suncoord_validate report $(ACCURACY_BUILD)/accuracy-series.txt \
		> $(ACCURACY_BUILD)/accuracy.md
	@gnuplot -e "series='$(ACCURACY_BUILD)/accuracy-series.txt'; output='$(ACCURACY_BUILD)/accuracy.png'" \
		validation/accuracy.gp
	@cp $(ACCURACY_BUILD)/accuracy.md docs/accuracy.md
	@cp $(ACCURACY_BUILD)/accuracy.png docs/accuracy.png
	@cat docs/accuracy.md
	@echo "make accuracy: wrote docs/accuracy.md and docs/accuracy.png"
