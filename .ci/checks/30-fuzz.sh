#!/bin/sh
# SPDX-License-Identifier: MIT
# Each fuzz target for about 30 seconds (all at once) from a copy of
# the committed seed corpus; a crash, a sanitizer finding or a broken
# property fails the check. Prints the executions of each target.
set -eu
cd "$(dirname "$0")/../.."
sh fuzz/run.sh "${FUZZ_SECONDS:-30}"
