#!/bin/sh
# Creates the test run's wine prefix afresh, so wine's first start is paid once, here:
#   make-prefix.sh PREFIX
# The Linux build's tests pass their own PREFIX; when the Makefile hands them the Windows tests'
# prefix of the same run in VARNEL_TEST_WINEPREFIX, that one is used as it is instead.
set -e
prefix=$1
if [ -n "${VARNEL_TEST_WINEPREFIX:-}" ] && [ -d "$VARNEL_TEST_WINEPREFIX/drive_c/windows/system32" ]; then
  echo "wine prefix ready: $VARNEL_TEST_WINEPREFIX (the Windows tests' own)"
  exit 0
fi
rm -rf "$prefix"
export WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
wineboot --init >/dev/null 2>&1
wineserver --wait
test -d "$prefix/drive_c/windows/system32" || { echo "wine did not create $prefix"; exit 1; }
echo "wine prefix ready: $prefix"
