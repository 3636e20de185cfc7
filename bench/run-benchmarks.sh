#!/usr/bin/env bash
# Runs every benchmark program in this folder (offscreen, no display needed).
set -euo pipefail
cd "$(dirname "$0")"
export QT_QPA_PLATFORM=offscreen
for b in ./bench_*; do
  [ -f "$b" ] && [ -x "$b" ] || continue
  echo "== ${b#./}"
  "$b" --benchmark_counters_tabular=true
done
echo "== start-up"
./startup.sh
echo "== varnel --run"
./headless-run.sh
echo "== a Windows engine under wine, directly and through its launcher"
./wine-launch.sh
