#!/usr/bin/env bash
# Start-up, from exec to the main window shown and painted, against two floors: a bare Qt window,
# and a bare Qt main window with a menu bar and one line edit (the floor the configurator is held
# to). Each program prints when its window was painted and ends (VARNEL_QUIT_WHEN_SHOWN); the time
# to its exit, teardown included, is shown beside. All run under a private Xvfb with the xcb
# platform, as a user's desktop would, taking turns run by run so that a change in the machine's
# load falls on each alike; then their peak memory.
set -euo pipefail
cd "$(dirname "$0")"
runs=${RUNS:-21}
memory_runs=${MEMORY_RUNS:-5}
display=:$((90 + RANDOM % 9))
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
workdir=$(mktemp -d)
trap 'kill $xvfb 2>/dev/null; rm -rf "$workdir"' EXIT
sleep 1
export DISPLAY=$display QT_QPA_PLATFORM=xcb VARNEL_QUIT_WHEN_SHOWN=1
cp ../src/app/varnel "$workdir/varnel"
floor=$PWD/startup_floor
names=(bare menu varnel)
commands=("$floor" "$floor --menu" "$workdir/varnel")

run_once() { # name command... -> appends the µs from exec to painted, and to exit
    local name=$1 start end painted
    shift
    start=$(date +%s%N)
    painted=$(timeout 30 "$@" 2>/dev/null | awk '$1 == "painted" {print $2; exit}')
    end=$(date +%s%N)
    [ -n "$painted" ] || { echo "$name: no window painted" >&2; exit 1; }
    echo $(( (painted - start) / 1000 )) >>"$workdir/$name.painted"
    echo $(( (end - start) / 1000 )) >>"$workdir/$name.exit"
}
median() { # file of numbers -> the middle one
    sort -n "$1" | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'
}
ms() { awk -v us="$(median "$1")" 'BEGIN {printf "%.1f", us / 1000}'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.3f", a / b}'; }

cd "$workdir" # the configurator looks for its files beside itself and in the current folder
for i in 0 1 2; do ${commands[$i]} >/dev/null 2>&1 || true; done # warm the caches once
for _ in $(seq "$runs"); do
    for i in 0 1 2; do run_once "${names[$i]}" ${commands[$i]}; done
done
for _ in $(seq "$memory_runs"); do
    for i in 0 1 2; do
        /usr/bin/time -f %M -o "$workdir/rss" ${commands[$i]} >/dev/null 2>&1
        cat "$workdir/rss" >>"$workdir/${names[$i]}.kb"
    done
done

declare -A painted exited kb
for name in "${names[@]}"; do
    painted[$name]=$(ms "$workdir/$name.painted")
    exited[$name]=$(ms "$workdir/$name.exit")
    kb[$name]=$(median "$workdir/$name.kb")
done
echo "start-up, median of $runs interleaved runs: to the window painted (to the program's exit)"
printf '  %-37s %6s ms (%s ms)\n' "bare Qt window" "${painted[bare]}" "${exited[bare]}" \
    "Qt main window, menu bar, line edit" "${painted[menu]}" "${exited[menu]}" \
    "varnel" "${painted[varnel]}" "${exited[varnel]}"
echo "  varnel to the menu bar and line edit floor: $(ratio "${painted[varnel]}" "${painted[menu]}")" \
     "($(ratio "${exited[varnel]}" "${exited[menu]}")), target 1.05"
echo "peak memory (max RSS), median of $memory_runs runs:"
echo "  bare ${kb[bare]} kB, floor ${kb[menu]} kB, varnel ${kb[varnel]} kB (to the floor $(ratio "${kb[varnel]}" "${kb[menu]}"))"
