#!/usr/bin/env bash
# The Windows side of the configurator, cross-built with mingw-w64 against Qt for Windows and
# tested under wine.
#   windows.sh program BUILD DEST DIST JOBS  build everything, lay out the program folder DEST and
#                                       pack it into DIST: Varnel-<version>-x64.zip and .msi
#   windows.sh test BUILD JOBS          build and pack what the Windows tests need, run them under wine
#   windows.sh build BUILD JOBS         only build and pack it (exit status 10: no Qt for Windows, skipped)
#   windows.sh run-tests BUILD          only run the tests of a BUILD that `build` made
#   windows.sh toolkit                  build Qt for Windows from Debian's sources (about 45 minutes)
#   windows.sh toolkit-at-hand          exit status 0 when Qt for Windows is found, 1 when not
#   windows.sh why-skipped              why the Windows tests are skipped here, and what runs them
# Qt for Windows comes as a tarball: QT_MINGW_TARBALL, else ../shared/toolchains/qt6-mingw.tar.xz
# beside this repository, else one that `toolkit` built into the cache. It is unpacked once into
# ${XDG_CACHE_HOME:-~/.cache}/varnel and reused.
# Packing signs the executables and the installer when SIGN_PFX names a code-signing certificate
# (scripts/windows_package.py says how).
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
cache=${XDG_CACHE_HOME:-$HOME/.cache}/varnel

find_tarball() {
  local candidate
  for candidate in "${QT_MINGW_TARBALL:-}" "$repo/../shared/toolchains/qt6-mingw.tar.xz" \
                   "$cache/qt6-mingw.tar.xz"; do
    if [ -n "$candidate" ] && [ -f "$candidate" ]; then
      echo "$candidate"
      return 0
    fi
  done
  return 1
}

# Unpacks the tarball unless the cache holds this very tarball already; prints the Qt prefix.
unpack() {
  local tarball=$1 stamp
  stamp="$(stat -c '%s %Y' "$tarball") $(realpath "$tarball")"
  mkdir -p "$cache"
  (
    flock 9
    if [ "$(cat "$cache/qt6-mingw/.unpacked-from" 2>/dev/null)" != "$stamp" ]; then
      echo "Unpacking Qt for Windows into $cache/qt6-mingw" >&2
      rm -rf "$cache/qt6-mingw" "$cache/unpacking"
      mkdir "$cache/unpacking"
      tar xf "$tarball" -C "$cache/unpacking"
      mv "$cache/unpacking/qt6-mingw" "$cache/qt6-mingw"
      rmdir "$cache/unpacking"
      echo "$stamp" > "$cache/qt6-mingw/.unpacked-from"
    fi
  ) 9>"$cache/.lock"
  echo "$cache/qt6-mingw"
}

# A unity build: each library is compiled as a few large files, so Qt's headers are parsed a few
# times instead of once per source file (a third of the compile time; mingw's precompiled headers
# are no help). Names in anonymous namespaces must therefore differ across a library's files.
configure() {
  local build=$1 qt=$2
  local cache=()
  if command -v ccache >/dev/null; then
    cache=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
  fi
  cmake -S "$repo" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_UNITY_BUILD=ON "${cache[@]}" \
    -DCMAKE_TOOLCHAIN_FILE="$qt/lib/cmake/Qt6/qt.toolchain.cmake" >/dev/null
}

no_toolkit_help() {
  cat >&2 <<TEXT
No Qt for Windows found (looked for QT_MINGW_TARBALL, $repo/../shared/toolchains/qt6-mingw.tar.xz
and $cache/qt6-mingw.tar.xz).
Either set QT_MINGW_TARBALL to a qt6-mingw.tar.xz, or build one from Debian's own sources with
  make windows-toolkit
(about 45 minutes on 2 cores and 3 GB of disk; it lands in $cache/qt6-mingw.tar.xz).
TEXT
}

why_skipped() {
  echo "no Qt for Windows here. \`make windows-toolkit\` builds it from Debian's sources once (about 45 minutes" \
       "on 2 cores, 3 GB of disk) into $cache/qt6-mingw.tar.xz, where make test finds it; or point" \
       "QT_MINGW_TARBALL at a qt6-mingw.tar.xz that it built on another machine."
}

case "${1:-}" in
  program)
    build=$2 dest=$3 dist=$4 jobs=$5
    tarball=$(find_tarball) || { no_toolkit_help; exit 1; }
    qt=$(unpack "$tarball")
    configure "$build" "$qt"
    cmake --build "$build" -j "$jobs"
    rm -rf "$dest"
    cmake --install "$build" --prefix "$dest" >/dev/null
    echo "The Windows program folder is $dest: start VarnelConfigurator.exe there."
    python3 "$repo/scripts/windows_package.py" --folder "$dest" --build "$build" --dist "$dist"
    ;;
  build|test)
    build=$2 jobs=$3
    if ! tarball=$(find_tarball); then
      echo "SKIPPED: the Windows tests: $(why_skipped)"
      [ "$1" = build ] && exit 10
      exit 0
    fi
    start=$SECONDS
    qt=$(unpack "$tarball")
    configure "$build" "$qt"
    # Everything the installer carries, which is what the tests need too.
    cmake --build "$build" -j "$jobs"
    echo "Windows build for the tests: $((SECONDS - start)) s"
    start=$SECONDS
    rm -rf "$build/package"
    cmake --install "$build" --prefix "$build/package/Varnel" >/dev/null
    python3 "$repo/scripts/windows_package.py" --folder "$build/package/Varnel" --build "$build" \
      --dist "$build/dist" --msi-only >/dev/null
    echo "Windows installer for the tests: $((SECONDS - start)) s"
    if [ "$1" = test ]; then
      exec "$0" run-tests "$build"
    fi
    ;;
  run-tests)
    build=$2
    start=$SECONDS
    # The results kept whole for make test's list of skipped tests.
    (cd "$build" && ctest --output-on-failure --test-output-size-passed 4000000 --output-junit Testing/junit.xml)
    echo "Windows tests under wine: $((SECONDS - start)) s"
    ;;
  toolkit-at-hand)
    find_tarball >/dev/null
    ;;
  why-skipped)
    why_skipped
    ;;
  toolkit)
    mkdir -p "$cache"
    "$repo/scripts/build-qt-mingw.sh" "$cache/toolkit-build"
    cp "$cache/toolkit-build/qt6-mingw.tar.xz" "$cache/qt6-mingw.tar.xz"
    ;;
  *)
    sed -n '2,13p' "$0" >&2
    exit 2
    ;;
esac
