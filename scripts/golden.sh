#!/usr/bin/env bash
# make golden: after a new setting's rows are in, adds its lines to the golden job files
# (tests/data/jobfiles) from what the program writes now, and nothing else. The tests that compare
# with those files (COMPARE_GOLDEN, tests/support/golden.h) run once in the mode that adds the lines
# of a key no golden file holds yet; any other difference fails them and leaves the files as they
# were. Then they run again as make test runs them, and the lines added are shown.
# Usage: scripts/golden.sh BUILD JOBS
set -euo pipefail
build=$1 jobs=$2
source_dir=$(cd "$(dirname "$0")/.." && pwd)
golden=$source_dir/tests/data/jobfiles
before=$(mktemp -d)
trap 'rm -rf "$before"' EXIT
cp -p "$golden"/* "$before"/

cmake --build "$build" -j "$jobs" --target golden_tests
known=$(sed -n 's/^\[\([^]]*\)\] = .*/\1/p' "$golden"/* | sort -u | paste -sd, -)
cd "$build"
VARNEL_GOLDEN_KNOWN_KEYS=$known ctest -L golden --output-on-failure
ctest -L golden --output-on-failure
diff -r "$before" "$golden" | sed -n 's/^> /  added: /p; s/^diff .* /golden file: /p' || true
