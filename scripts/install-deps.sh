#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing the configurator need.
# Quiet and quick when everything is already there.
set -euo pipefail

packages=(
  build-essential cmake pkg-config ccache
  qt6-base-dev qt6-base-dev-tools libgl-dev libpcre2-dev
  fonts-liberation
  libbenchmark-dev
  xvfb xdotool xclip x11-utils imagemagick librsvg2-bin python3 openbox
  dbus at-spi2-core python3-pyatspi
  xdg-utils shared-mime-info
  g++-mingw-w64-x86-64 g++-mingw-w64-x86-64-posix ninja-build
  wine wine64
  wixl msitools icoutils osslsigncode locales
  fp-utils
  clang libclang-rt-14-dev
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
