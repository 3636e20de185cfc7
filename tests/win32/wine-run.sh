#!/bin/sh
# Runs a Windows test program under wine: wine-run.sh PREFIX PROGRAM [ARGUMENTS...]
# The prefix is the test run's own (created once by the wine_prefix test); WINEPREFIX, when set,
# takes its place. Wine's own messages stay out of the test output.
prefix=$1
shift
export WINEPREFIX="${WINEPREFIX:-$prefix}"
export WINEDEBUG=-all
# No Mono or Gecko download prompts: nothing here needs .NET or the HTML engine.
export WINEDLLOVERRIDES="mscoree,mshtml="
exec wine "$@"
