#!/bin/sh
# The wine prefix of the Linux tests: linux-prefix.sh DEFAULT
# WINEPREFIX, when set, is used as it is; otherwise DEFAULT is made once and kept, so wine's first
# start (10 to 20 s) is paid once per build folder.
set -e
prefix=${WINEPREFIX:-$1}
if [ -f "$prefix/system.reg" ]; then
  echo "wine prefix ready: $prefix"
  exit 0
fi
export WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
wineboot --init >/dev/null 2>&1
wineserver --wait
test -f "$prefix/system.reg" || { echo "wine did not create $prefix"; exit 1; }
echo "wine prefix made: $prefix"
