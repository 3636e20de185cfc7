#!/usr/bin/env bash
# varnel --run: the time from the engine's exit to the command's exit. The engine is the stand-in
# behind a wrapper that notes the moment it has ended; the command's end is noted as it returns.
# The wrapper's own `date` is counted in the figure, so the figure is an upper bound.
set -euo pipefail
cd "$(dirname "$0")"
runs=${RUNS:-20}
delay_ms=${DELAY_MS:-2000}
program=$(mktemp -d)
work=$(mktemp -d)
trap 'rm -rf "$program" "$work"' EXIT
cp ../src/app/varnel "$program/varnel"
cp ../tests/engine/varnel-standin-engine "$program/standin"
cat >"$program/Varnel.exe" <<'WRAPPER'
#!/bin/sh
"$(dirname "$0")/standin" "$@"
status=$?
date +%s%N >"$(dirname "$0")/engine-ended"
exit $status
WRAPPER
chmod +x "$program/Varnel.exe"
printf '[ProjectName] = Bench\r\n[OutputFolder] = %s\r\n' "$work/Reports" >"$work/job.ini"

gaps=()
for _ in $(seq "$runs"); do
  (cd "$work" && env -u DISPLAY -u WAYLAND_DISPLAY VARNEL_STANDIN_DELAY_MS="$delay_ms" \
     "$program/varnel" --run job.ini >/dev/null)
  ended=$(date +%s%N)
  gaps+=($(( (ended - $(cat "$program/engine-ended")) / 1000 )))
done
printf '%s\n' "${gaps[@]}" | sort -n | awk -v runs="$runs" -v delay="$delay_ms" '
  {a[NR]=$1; s+=$1}
  END {printf "engine exit to command exit, %d runs of a %d ms engine: median %.1f ms, mean %.1f ms, worst %.1f ms\n",
       runs, delay, a[int((NR+1)/2)]/1000, s/NR/1000, a[NR]/1000}'
