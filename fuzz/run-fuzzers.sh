#!/usr/bin/env bash
# Runs each fuzzer for a while on its corpus, seeded from the test data.
# Usage: fuzz/run-fuzzers.sh BUILD_FOLDER SECONDS_EACH
# Inputs that crash or hang land in BUILD_FOLDER/fuzz-artifacts; the run then fails.
set -euo pipefail

build=$(realpath "$1")
seconds=$2
source_dir=$(cd "$(dirname "$0")/.." && pwd)
artifacts=$build/fuzz-artifacts
mkdir -p "$artifacts"

run() {
  local name=$1 seeds=$2
  local corpus=$build/fuzz-corpus/$name
  mkdir -p "$corpus"
  echo "fuzz_$name: $seconds s"
  "$build/fuzz/fuzz_$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 -max_len=16384 \
    -dict="$source_dir/fuzz/$name.dict" -artifact_prefix="$artifacts/$name-" -print_final_stats=1 \
    "$corpus" "$seeds" 2>"$build/fuzz-$name.log" || { tail -n 40 "$build/fuzz-$name.log"; return 1; }
  grep -E '^(stat::number_of_executed_units|stat::peak_rss_mb|Done)' "$build/fuzz-$name.log" || true
}

run jobfilereader "$source_dir/tests/data/jobfiles"
run logsummary "$source_dir/fuzz/seeds/logsummary"
