#!/usr/bin/env bash
# Whole-process start-up, from exec to the main window shown, against a bare Qt window (the floor).
# Runs both under a private Xvfb with the xcb platform, as a user's desktop would.
set -euo pipefail
cd "$(dirname "$0")"
runs=${RUNS:-20}
display=:$((90 + RANDOM % 9))
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null' EXIT
sleep 1
export DISPLAY=$display QT_QPA_PLATFORM=xcb VARNEL_QUIT_WHEN_SHOWN=1
workdir=$(mktemp -d)
cp ../src/app/varnel "$workdir/varnel"

median_ms() { # command...
  local times=()
  for _ in $(seq "$runs"); do
    local start end
    start=$(date +%s%N); "$@" >/dev/null 2>&1; end=$(date +%s%N)
    times+=($(( (end - start) / 1000 )))
  done
  printf '%s\n' "${times[@]}" | sort -n | awk '{a[NR]=$1} END {printf "%.1f", a[int((NR+1)/2)]/1000}'
}

"$workdir/varnel" >/dev/null 2>&1 || true   # warm the caches once
./startup_floor >/dev/null 2>&1 || true
floor=$(median_ms ./startup_floor)
varnel=$(cd "$workdir" && median_ms ./varnel)
ratio=$(awk -v a="$varnel" -v b="$floor" 'BEGIN {printf "%.2f", a/b}')
echo "start-up to window shown (median of $runs): varnel ${varnel} ms, bare Qt window ${floor} ms, ratio ${ratio}"
rm -rf "$workdir"
