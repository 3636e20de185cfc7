#!/usr/bin/env bash
# Runs each fuzzer for a while on its corpus, seeded from the test data (the log document's once
# for each kind of code page).
# Usage: fuzz/run-fuzzers.sh BUILD_FOLDER SECONDS_EACH
# Inputs that crash or hang land in BUILD_FOLDER/fuzz-artifacts; the run then fails.
set -euo pipefail

build=$(realpath "$1")
seconds=$2
source_dir=$(cd "$(dirname "$0")/.." && pwd)
artifacts=$build/fuzz-artifacts
mkdir -p "$artifacts"

# run NAME SEEDS [LABEL [MAX_LEN]]: LABEL tells apart runs of one fuzzer (their logs and artifacts).
run() {
  local name=$1 seeds=$2 label=${3:-$1} max_len=${4:-16384}
  local corpus=$build/fuzz-corpus/$name
  mkdir -p "$corpus"
  echo "fuzz_$name${3:+ ($3)}: $seconds s"
  "$build/fuzz/fuzz_$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 -max_len="$max_len" \
    -dict="$build/fuzz/$name.dict" -artifact_prefix="$artifacts/$label-" -print_final_stats=1 \
    "$corpus" "$seeds" 2>"$build/fuzz-$label.log" || { tail -n 40 "$build/fuzz-$label.log"; return 1; }
  grep -E '^(stat::peak_rss_mb|Done)' "$build/fuzz-$label.log" || true
  local runs
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$build/fuzz-$label.log")
  echo "fuzz_$name${3:+ ($3)}: $runs runs in $seconds s, $((runs / seconds)) inputs a second"
}

run jobfilereader "$source_dir/tests/data/jobfiles"
run logsummary "$source_dir/fuzz/seeds/logsummary"
# The log document once for each kind of code page: UTF-8, single-byte Western and Cyrillic, and
# double-byte Japanese. A log of up to two kilobytes crosses eight of the fuzz build's blocks and two
# of its chunks (logsizes.h); the stretches lay it over a block's edge. Each run frees what it takes
# (under a megabyte), so a quarantine of 16 MB still holds what the last dozen runs freed, and the
# allocator stops touching fresh pages for every block read.
for code_page in 65001 1252 1251 932; do
  ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}quarantine_size_mb=16 VARNEL_FUZZ_CODE_PAGE=$code_page \
    run logdocument "$source_dir/fuzz/seeds/logdocument" "logdocument-$code_page" 2048
done
