#!/usr/bin/env bash
# Shows that debian/control's Build-Depends name everything the package build needs: builds the
# Debian packages in a fresh Debian 12 root (debootstrap minbase) holding only what Build-Depends
# names, with build-essential, which every Debian package build may take for granted. A plain user
# runs dpkg-buildpackage -b -us -uc there, on the copy of the checkout that `make package` builds.
# The packages' file lists are then compared with those `make package` (or make test) made, where
# there are some. make test does not run this: it downloads and compiles everything again (about
# 10 minutes on 2 cores).
#
# Usage: scripts/package-clean-root.sh [WORK]    (or `make package-clean-root`)
#   WORK  a folder for the root, its log and the packages, emptied first (build/package-clean-root)
# Needs root (debootstrap, chroot, mounts) and Debian's package mirror. Leaves WORK/dist/*.deb and
# WORK/build.log; the root itself is removed at the end.
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
work=$(realpath -m "${1:-$repo/build/package-clean-root}")
root=$work/root log=$work/build.log
mirror=http://deb.debian.org/debian
path=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin

[ "$(id -u)" -eq 0 ] || { echo "needs root (debootstrap, chroot and mounts)" >&2; exit 1; }
command -v debootstrap >/dev/null || { echo "needs debootstrap (scripts/install-deps.sh installs it)" >&2; exit 1; }

unmount_under() { # FOLDER: whatever is mounted inside it, innermost first
  local point
  awk -v prefix="$1/" 'index($2, prefix) == 1 { print $2 }' /proc/mounts | sort -r | while read -r point; do
    umount -l "$point"
  done
}
end() {
  local status=$?
  unmount_under "$root"
  rm -rf "$root"
  $built || [ "$status" -eq 0 ] || { echo "FAILED; the end of $log:" >&2; tail -n 40 "$log" >&2; }
}

built=false
unmount_under "$work"
rm -rf "$work"
mkdir -p "$work/dist"
: >"$log"
trap end EXIT
in_root() { # [--user NAME] COMMAND...: in the root, with a clean environment
  local user=root home=/root
  if [ "$1" = --user ]; then user=$2 home=/home/$2; shift 2; fi
  chroot --userspec="$user:$user" "$root" /usr/bin/env -i PATH="$path" HOME="$home" LANG=C.UTF-8 \
    DEBIAN_FRONTEND=noninteractive "$@" >>"$log" 2>&1
}

started=$SECONDS
echo "Building the Debian packages in a fresh Debian 12 root: $root"
echo "  Making the root (debootstrap minbase)"
debootstrap --variant=minbase bookworm "$root" "$mirror" >>"$log" 2>&1
mount -t proc proc "$root/proc"
mount --bind /dev "$root/dev"
mount -o remount,bind,ro "$root/dev"
mount --bind /dev/pts "$root/dev/pts"
cp /etc/resolv.conf "$root/etc/resolv.conf"
before=$(chroot "$root" dpkg-query -W -f='${Package}\n' | wc -l)
made=$SECONDS

source=$("$repo/scripts/debian-package.sh" --source "$root/build")
inside=${source#"$root"}
echo "  Installing what Build-Depends names (apt-get build-dep ${inside})"
in_root apt-get build-dep -y -qq --no-install-recommends "$inside"
after=$(chroot "$root" dpkg-query -W -f='${Package}\n' | wc -l)
echo "    $((after - before)) packages in $((SECONDS - made)) s"
installed=$SECONDS

echo "  Building as a plain user (dpkg-buildpackage -b -us -uc; its log: $log)"
in_root useradd --create-home --shell /bin/sh builder
chown -R --reference="$root/home/builder" "$root/build"
in_root --user builder MAKEFLAGS=--no-print-directory \
  sh -c "cd '$inside' && nice -n 10 dpkg-buildpackage -b -us -uc -j$(nproc)"
echo "    built in $((SECONDS - installed)) s"
mv "$root"/build/*.deb "$work/dist/"
built=true

# The same files as the packages built on this machine, where there are some.
status=0
for deb in "$work"/dist/*.deb; do
  name=$(basename "$deb")
  echo "  $work/dist/$name: $(du -k "$deb" | cut -f1) KiB"
  for other in "$repo/dist/$name" "$repo/build/package/dist/$name"; do
    [ -f "$other" ] || continue
    if diff <(dpkg-deb -c "$deb" | awk '{ print $1, $6 }' | sort -k2) \
            <(dpkg-deb -c "$other" | awk '{ print $1, $6 }' | sort -k2) >"$work/files.diff"; then
      echo "    the same files as $other"
    else
      echo "    files differ from $other:"
      sed 's/^/      /' "$work/files.diff"
      status=1
    fi
    break
  done
done
echo "Done in $((SECONDS - started)) s: the root $((made - started)) s, Build-Depends $((installed - made)) s, the build $((SECONDS - installed)) s"
exit $status
