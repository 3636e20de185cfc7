#!/usr/bin/env bash
# The Debian packages varnel and varnel-cli, built the Debian way (debian/, debhelper,
# dpkg-buildpackage) on a copy of the tree, so that nothing lands beside or inside the checkout;
# then checked with lintian. Prints a line per step, and the build's log only when it fails.
#
# Usage: scripts/debian-package.sh WORK DIST
#   WORK  a folder for the copy and the build (emptied first), such as build/package
#   DIST  where the two .deb files go
#        scripts/debian-package.sh --source WORK
#   only lays out the copy in WORK (emptied first) and prints its folder (scripts/package-clean-root.sh
#   builds it in a root of its own)
# The copy is the checkout as it stands: committed files with their uncommitted changes (files git
# does not track yet are left out). The version is the one CMakeLists.txt states; debian/changelog
# is written from it here.
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
source_only=false
if [ "${1:-}" = --source ]; then
  source_only=true
  shift
  set -- "$1" "$1"
fi
work=$(realpath -m "$1") dist=$(realpath -m "$2")
cd "$repo"

version=$(sed -n 's/^project(Varnel VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
[ -n "$version" ] || { echo "no version in CMakeLists.txt's project()" >&2; exit 1; }
maintainer=$(sed -n 's/^Maintainer: //p' debian/control)
source=$work/varnel-$version
log=$work/build.log

$source_only || echo "Packaging varnel $version for Debian in $work"
if grep -q " $work/" /proc/mounts; then
  echo "something is mounted inside $work; unmount it first" >&2
  exit 1
fi
rm -rf "$work"
mkdir -p "$source"
tree=$(git stash create 2>/dev/null || true)
git archive --format=tar "${tree:-HEAD}" | tar -x -C "$source"
# The date of the newest commit, so that the same tree gives the same packages.
cat >"$source/debian/changelog" <<CHANGELOG
varnel ($version-1) unstable; urgency=medium

  * Release $version.

 -- $maintainer  $(git log -1 --format=%aD)
CHANGELOG
if $source_only; then
  echo "$source"
  exit 0
fi
mkdir -p "$dist"

echo "  Building (dpkg-buildpackage; its log: $log)"
export CCACHE_DIR=${CCACHE_DIR:-$(command -v ccache >/dev/null && ccache -k cache_dir || true)}
export CCACHE_NOHASHDIR=1 CCACHE_SLOPPINESS=${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}
# The compiler cache takes paths relative to the copy, so that every checkout's copy compiles alike.
export CCACHE_BASEDIR=$source
# debhelper's makes without their "Entering directory" lines, as make test's own.
export MAKEFLAGS="${MAKEFLAGS:-} --no-print-directory"
started=$SECONDS
if ! (cd "$source" && dpkg-buildpackage -b -us -uc -j"$(nproc)") >"$log" 2>&1; then
  echo "FAILED: the package build; the end of its log:" >&2
  tail -n 40 "$log" >&2
  exit 1
fi
debs=()
for package in varnel-cli varnel; do
  deb=${package}_${version}-1_amd64.deb
  mv "$work/$deb" "$dist/"
  debs+=("$dist/$deb")
  echo "  $dist/$deb: $(du -k "$dist/$deb" | cut -f1) KiB"
done
echo "  Built in $((SECONDS - started)) s"

echo "  Checking the desktop entry, the AppStream metainfo and the man pages"
unpacked=$work/unpacked
for deb in "${debs[@]}"; do dpkg-deb -x "$deb" "$unpacked"; done
problems=$work/desktop-files.log
: >"$problems"
desktop-file-validate "$unpacked"/usr/share/applications/*.desktop >>"$problems" 2>&1 || echo "(desktop-file-validate failed)" >>"$problems"
appstreamcli validate --no-net "$unpacked"/usr/share/metainfo/*.metainfo.xml >"$work/appstream.log" 2>&1 \
  || { cat "$work/appstream.log"; echo "(appstreamcli validate failed)"; } >>"$problems"
for page in "$unpacked"/usr/share/man/man1/*.1.gz; do
  # man's own warnings, as it renders the page for an 80-column terminal.
  MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null | sed "s|^|$(basename "$page"): |" >>"$problems"
done
if [ -s "$problems" ]; then
  echo "FAILED: the desktop's files:" >&2
  cat "$problems" >&2
  exit 1
fi

echo "  Checking with lintian"
lintian_options=(--fail-on error,warning)
[ "$(id -u)" -ne 0 ] || lintian_options+=(--allow-root)
if ! lintian "${lintian_options[@]}" "${debs[@]}" >"$work/lintian.log" 2>&1; then
  echo "FAILED: lintian:" >&2
  cat "$work/lintian.log" >&2
  exit 1
fi
[ ! -s "$work/lintian.log" ] || sed 's/^/    /' "$work/lintian.log"
echo "  lintian: no error, no warning"
