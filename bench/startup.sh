#!/usr/bin/env bash
# Whole-process start-up, from exec to the main window shown, against two floors: a bare Qt window,
# and a bare Qt main window with a menu bar and one line edit (the floor the configurator is held to).
# Runs all three under a private Xvfb with the xcb platform, as a user's desktop would, taking turns
# run by run so that a change in the machine's load falls on each alike; then their peak memory.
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

run_us() { # command... -> microseconds from exec to exit
    local start end
    start=$(date +%s%N); "$@" >/dev/null 2>&1; end=$(date +%s%N)
    echo $(( (end - start) / 1000 ))
}
median() { # file of numbers -> the middle one
    sort -n "$1" | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'
}

cd "$workdir" # the configurator looks for its files beside itself and in the current folder
for i in 0 1 2; do ${commands[$i]} >/dev/null 2>&1 || true; done # warm the caches once
for _ in $(seq "$runs"); do
    for i in 0 1 2; do run_us ${commands[$i]} >>"$workdir/${names[$i]}.us"; done
done
for _ in $(seq "$memory_runs"); do
    for i in 0 1 2; do
        /usr/bin/time -f %M -o "$workdir/rss" ${commands[$i]} >/dev/null 2>&1
        cat "$workdir/rss" >>"$workdir/${names[$i]}.kb"
    done
done

declare -A ms kb
for name in "${names[@]}"; do
    ms[$name]=$(awk -v us="$(median "$workdir/$name.us")" 'BEGIN {printf "%.1f", us / 1000}')
    kb[$name]=$(median "$workdir/$name.kb")
done
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.3f", a / b}'; }
echo "start-up to window shown, median of $runs interleaved runs:"
echo "  bare Qt window                      ${ms[bare]} ms"
echo "  Qt main window, menu bar, line edit ${ms[menu]} ms   (the floor)"
echo "  varnel                              ${ms[varnel]} ms   ratio to the floor $(ratio "${ms[varnel]}" "${ms[menu]}") (target 1.05)"
echo "peak memory (max RSS), median of $memory_runs runs:"
echo "  bare ${kb[bare]} kB, floor ${kb[menu]} kB, varnel ${kb[varnel]} kB (ratio to the floor $(ratio "${kb[varnel]}" "${kb[menu]}"))"
