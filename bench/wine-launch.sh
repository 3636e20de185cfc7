#!/usr/bin/env bash
# What the launcher of a Windows engine costs under wine: the probe engine started directly by wine
# (its command line then is not the engine's: wine escapes the quotes) against the same probe
# started through varnel-launch.exe, which gives it the exact line. Both with wine's server already
# running, as on the second and later runs of a session; the first start of a session (server and
# prefix start-up) is not counted. Runs in WINEPREFIX, or in the build's wine prefix, made here
# (as the tests make it) where there is none yet.
set -euo pipefail
cd "$(dirname "$0")"
runs=${RUNS:-20}
given_prefix=${WINEPREFIX:-}
export WINEPREFIX=${WINEPREFIX:-$(cd .. && pwd)/wineprefix} WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
[ -d "$WINEPREFIX/drive_c/windows" ] || ./linux-prefix.sh "$WINEPREFIX"
program=$(mktemp -d)
# The build's own prefix's server is ended at the end: its services would keep it up for good, and
# with it the output of `make bench` when that goes into a pipe.
trap 'rm -rf "$program"; [ -n "$given_prefix" ] || wineserver -k 2>/dev/null || true' EXIT
cp ../tests/wine/engineprobe.exe "$program/Varnel.exe"
cp ../src/app/varnel-launch.exe "$program/varnel-launch.exe"
engine=$(printf %s "$program/Varnel.exe" | od -An -tx1 | tr -d ' \n')
arguments=$(printf %s '--c="Bench.ini"' | od -An -tx1 | tr -d ' \n')
cd "$program"
wineserver -p 60 2>/dev/null || true # stays up between the runs
wine "$program/Varnel.exe" >/dev/null # the server's and the prefix's start-up

milliseconds() { local start=$(date +%s%N); "$@" >/dev/null; echo $(( ($(date +%s%N) - start) / 1000000 )); }
direct=() launched=()
for _ in $(seq "$runs"); do
  direct+=($(milliseconds wine "$program/Varnel.exe" '--c="Bench.ini"'))
  launched+=($(milliseconds wine "$program/varnel-launch.exe" "$engine" "$arguments"))
done
median() { printf '%s\n' "$@" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
echo "probe engine under wine, $runs runs each: directly $(median "${direct[@]}") ms," \
     "through the launcher $(median "${launched[@]}") ms (median)"
