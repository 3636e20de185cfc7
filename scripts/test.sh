#!/usr/bin/env bash
# make test's tests, once the normal build is built:
#   1. the Windows build (skipped with a note where Qt for Windows is absent);
#   2. its tests under wine, in the background: they mostly wait on wine, so they run beside
#      3. every test of the normal build but the one that needs the Windows build,
#      4. the sanitizer build (AddressSanitizer and UndefinedBehaviorSanitizer, a unity build: each
#         library compiled as a few large files, since nobody edits in that tree) and its unit tests;
#   5. the Debian packages: built as `make package` builds them (through the compiler cache),
#      checked with lintian, and installed into a fresh Debian 12 root where a user uses them
#      (e2e/debian_packages.py; skipped by name on a machine without root or a package mirror);
#   6. the Windows tests' output, once they have ended;
#   7. the test that runs the Windows build's stand-in engine under wine (tst_runwineengine), in both
#      Linux builds;
#   8. every test skipped in any of them, by name, with why and what would run it.
# A step that fails does not stop the steps that do not need it; the exit status is 1 when any failed.
# Everything the tests write as temporary files, the runtime folder Qt and the desktop's services
# ask for (XDG_RUNTIME_DIR) and wine's server folders (Debian's wine makes one in TMPDIR for each
# prefix) go into BUILD/tmp, removed at the end once the wine servers have ended: nothing is left in
# /tmp.
#
# Usage: scripts/test.sh BUILD WIN_BUILD JOBS [CMAKE_ARGUMENTS...]
set -uo pipefail
build=$(realpath -m "$1") win_build=$(realpath -m "$2") jobs=$3
shift 3
cd "$(dirname "$0")/.."
asan=$build-asan
# The tests spend most of their time waiting (on timers, a window, wine), so twice as many run at
# once as there are processors.
test_jobs=$((jobs * 2))
record=(--test-output-size-passed 4000000)
failed=()

touch "$build/.test-started"
wine_test=(-R '^tst_runwineengine$')
# Quiet builds whoever starts this: no make prints its "Entering directory" lines.
export MAKEFLAGS="${MAKEFLAGS:-} --no-print-directory"

scratch=$build/tmp
rm -rf "$scratch"
mkdir -p "$scratch/runtime"
chmod 700 "$scratch/runtime"
export TMPDIR=$scratch XDG_RUNTIME_DIR=$scratch/runtime
# A wineserver stays a few seconds after its last program has ended, in its server folder.
end_scratch() {
  local entry pids=() left
  for entry in /proc/[0-9]*; do
    [[ $(readlink "$entry/cwd" 2>/dev/null) == "$scratch"/* ]] && pids+=("${entry#/proc/}")
  done
  [ ${#pids[@]} -eq 0 ] || kill "${pids[@]}" 2>/dev/null
  for _ in $(seq 50); do
    left=0
    for entry in "${pids[@]}"; do [ ! -e "/proc/$entry" ] || left=1; done
    [ "$left" -eq 0 ] && break
    sleep 0.1
  done
  rm -rf "$scratch"
}
trap end_scratch EXIT
trap 'exit 130' INT TERM

ctest_in() { # FOLDER JUNIT-NAME CTEST-ARGUMENTS...
  local folder=$1 junit=$2
  shift 2
  (cd "$folder" && QT_QPA_PLATFORM=offscreen ctest --output-on-failure "${record[@]}" \
     --output-junit "Testing/$junit" "$@")
}

# 1 and 2.
windows_log=$win_build/wine-tests.log
windows_tests=
not_run=()
./scripts/windows.sh build "$win_build" "$jobs"
case $? in
  0) echo "The Windows tests under wine run in the background from now on; their output follows at the end."
     # In a session of its own, so that stopping make test stops them and the wine they started too.
     setsid ./scripts/windows.sh run-tests "$win_build" >"$windows_log" 2>&1 &
     windows_tests=$!
     trap '[ -z "$windows_tests" ] || kill -- -"$windows_tests" 2>/dev/null; end_scratch' EXIT ;;
  10) not_run+=(--not-run "$win_build" "$(./scripts/windows.sh why-skipped)") ;;
  *) failed+=("the Windows build") ;;
esac

# 3.
ctest_in "$build" junit.xml -j "$test_jobs" -E "${wine_test[1]}" || failed+=("the tests of $build")

# 4.
if cmake -S . -B "$asan" -DCMAKE_BUILD_TYPE=Debug -DVARNEL_SANITIZE=ON -DCMAKE_UNITY_BUILD=ON "$@" >/dev/null \
   && cmake --build "$asan" -j "$jobs"; then
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 LSAN_OPTIONS=suppressions="$PWD/tests/leaks.supp":print_suppressions=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest_in "$asan" junit.xml -j "$test_jobs" -E "e2e|mingw|^wine_|${wine_test[1]}" \
    || failed+=("the tests of $asan")
else
  failed+=("the sanitizer build")
fi

# 5.
package=$build/package
if ./scripts/debian-package.sh "$package" "$package/dist"; then
  python3 e2e/debian_packages.py --debs "$package/dist" --engine "$build/tests/engine/varnel-standin-engine" \
    --cache "${XDG_CACHE_HOME:-$HOME/.cache}/varnel" --work "$build/package-root" \
    --junit "$package/Testing/junit.xml" --screenshots "$package/screenshots" \
    || failed+=("the Debian packages' install test")
else
  failed+=("the Debian packages")
fi

# 6.
if [ -n "$windows_tests" ]; then
  wait "$windows_tests" || failed+=("the Windows tests under wine")
  windows_tests=
  echo "---- The Windows tests under wine (they ran beside the above):"
  cat "$windows_log"
fi

# 7.
if [ -d "$win_build/wineprefix" ]; then
  export VARNEL_WINDOWS_PROGRAM_FOLDER=$win_build/bin WINEPREFIX=$win_build/wineprefix
fi
ctest_in "$build" junit-wine-engine.xml "${wine_test[@]}" || failed+=("tst_runwineengine in $build")
if [ -d "$asan" ]; then
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 LSAN_OPTIONS=suppressions="$PWD/tests/leaks.supp":print_suppressions=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest_in "$asan" junit-wine-engine.xml "${wine_test[@]}" || failed+=("tst_runwineengine in $asan")
fi

# 8.
python3 scripts/skipped-tests.py --since "$build/.test-started" "${not_run[@]}" "$win_build" "$build" "$asan" "$package"

if [ ${#failed[@]} -gt 0 ]; then
  printf 'FAILED: %s\n' "${failed[@]}"
  exit 1
fi
echo "Every test passed."
