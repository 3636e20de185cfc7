#!/bin/sh
# Hangul in the Windows window under a Korean locale: with a Hangul font registered under the name of
# the one every Korean Windows has, Malgun Gothic (wine's font replacement, NanumGothic standing in),
# the window's text draws Korean in it, every character with a glyph; under Japanese, the window's
# font stays Liberation Sans alone.
# Usage: hangul_test.sh PREFIX BIN LOCALES
set -eu
prefix=$1 bin=$2 locales=$3
export WINEPREFIX="${WINEPREFIX:-$prefix}" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
export LOCPATH="$locales"
key='HKCU\Software\Wine\Fonts\Replacements'
wine reg add "$key" /v "Malgun Gothic" /d NanumGothic /f >/dev/null 2>&1
# Wine reads the replacements as its font list is made, once its server has let the prefix go.
wineserver -w
trap 'wine reg delete "$key" /v "Malgun Gothic" /f >/dev/null 2>&1; kill $xvfb 2>/dev/null' EXIT
display=:$((50 + $$ % 400))
Xvfb "$display" -screen 0 1024x768x24 >/dev/null 2>&1 &
xvfb=$!
sleep 1
probe() {
  DISPLAY=$display LC_ALL=$1 wine "$bin/fontprobe.exe" -platform windows:fontengine=freetype 2>/dev/null | tr -d '\r'
}
korean=$(probe ko_KR.UTF-8)
echo "$korean"
echo "$korean" | grep -qx 'font: Liberation Sans, Malgun Gothic' || { echo "FAIL: no Hangul fallback under ko_KR"; exit 1; }
echo "$korean" | grep -qx 'Korean: .*Malgun Gothic.*; no glyph: 0' || { echo "FAIL: Korean not drawn in Malgun Gothic"; exit 1; }
japanese=$(probe ja_JP.UTF-8)
echo "$japanese" | grep -qx 'font: Liberation Sans' || { echo "FAIL: the font changed under ja_JP: $japanese"; exit 1; }
echo "PASS  Hangul in Malgun Gothic under ko_KR; Liberation Sans alone under ja_JP"
