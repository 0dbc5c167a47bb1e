# SPDX-License-Identifier: MIT
# Longer fuzzing: `make fuzz` runs each fuzz target for FUZZ_SECONDS; the
# corpus grows in build-fuzz/corpus from run to run, seeded from
# fuzz/corpus.
FUZZ_SECONDS ?= 300

.PHONY: fuzz

fuzz:
	sh fuzz/run.sh $(FUZZ_SECONDS) build-fuzz/corpus
