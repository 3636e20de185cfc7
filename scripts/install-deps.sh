#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing the configurator need.
# Quiet and quick when everything is already there.
set -euo pipefail

packages=(
  build-essential cmake pkg-config ccache
  qt6-base-dev qt6-base-dev-tools libgl-dev libpcre2-dev libicu-dev
  fonts-liberation fonts-nanum
  libbenchmark-dev
  xvfb xdotool xclip x11-utils imagemagick librsvg2-bin python3 openbox
  dbus at-spi2-core python3-pyatspi
  xdg-utils shared-mime-info
  g++-mingw-w64-x86-64 g++-mingw-w64-x86-64-posix ninja-build
  wine wine64
  wixl msitools icoutils osslsigncode locales
  fp-utils
  clang libclang-rt-14-dev lld
  debhelper lintian debootstrap desktop-file-utils appstream man-db
  g++-mingw-w64-i686 g++-mingw-w64-i686-posix
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

# apt's own output would be hundreds of lines; its status reports (APT::Status-Fd: "dlstatus" while
# downloading, "pmstatus" while unpacking and setting up, each with how far it is in percent)
# become a line per phase and one more each time a further tenth of it is done.
show_progress() {
  local phase="" shown=-1 line kind name percent field
  local -a fields
  while IFS= read -r line; do
    IFS=: read -ra fields <<<"$line"
    kind=${fields[0]:-}
    case $kind in
      dlstatus) name="Downloading" ;;
      pmstatus) name="Unpacking and setting up" ;;
      *) continue ;;
    esac
    # The percentage is the first number after the package, whose name may hold a colon itself.
    percent=""
    for field in "${fields[@]:2}"; do
      if [[ $field =~ ^[0-9]+(\.[0-9]+)?$ ]]; then percent=${field%%.*}; break; fi
    done
    [ -n "$percent" ] || continue
    if [ "$name" != "$phase" ]; then
      phase=$name
      shown=-1
    fi
    if [ $((percent / 10 * 10)) -gt "$shown" ]; then
      shown=$((percent / 10 * 10))
      echo "  $phase: $shown%"
    fi
  done
}

# debconf's note that it leaves the questions to the end, as apt-utils (which apt does not need) is
# missing; with no questions asked here it says nothing worth reading.
apt_utils_note="delaying package configuration, since apt-utils is not installed"

echo "Installing ${#missing[@]} Debian packages: ${missing[*]}"
sudo=()
# sudo passes on no environment of its own accord: the front end is named on its command line.
if [ "$(id -u)" -ne 0 ]; then sudo=(sudo); fi
apt=("${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get)
echo "  Updating the package lists"
"${apt[@]}" update -qq
# The status reports share the standard output with apt's and dpkg's other lines, which
# show_progress leaves out (sudo would close another descriptor); errors go to the terminal, without
# debconf's note. (grep's status, 1 when it lets nothing through, does not count: apt's does.)
{ "${apt[@]}" install -y -qq --no-install-recommends -o APT::Status-Fd=1 "${missing[@]}" 2>&1 1>&3 3>&- \
    | { grep -v -F "$apt_utils_note" >&2 || true; }; } 3>&1 | show_progress
echo "  Installed"
