#!/bin/sh
# Creates the test run's wine prefix afresh, so wine's first start is paid once, here.
set -e
prefix=$1
rm -rf "$prefix"
export WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
wineboot --init >/dev/null 2>&1
wineserver --wait
test -d "$prefix/drive_c/windows/system32" || { echo "wine did not create $prefix"; exit 1; }
echo "wine prefix ready: $prefix"
