#!/bin/sh
# Makes UTF-8 locales with localedef where glibc finds them through LOCPATH, once: the tests run wine
# and the configurator in them without the system having them installed.
# Usage: make-locales.sh FOLDER LOCALE... (such as ru_RU ja_JP pl_PL)
set -e
folder=$1
shift
mkdir -p "$folder"
for locale in "$@"; do
  if [ ! -f "$folder/$locale.UTF-8/LC_CTYPE" ]; then
    localedef -i "$locale" -f UTF-8 "$folder/$locale.UTF-8" >/dev/null 2>&1 || test -f "$folder/$locale.UTF-8/LC_CTYPE"
  fi
  echo "locale ready: $folder/$locale.UTF-8"
done
