#!/usr/bin/env python3
"""Dumps how wine's MultiByteToWideChar reads each code page, once, as the test data that the
fuzzers' references decode with (tests/data/codepages/<code page>.txt), so that they check the
program's own tables against wine's rather than against themselves.

Usage: tests/wine/dump-codepages.py CODEPAGEPROBE.EXE OUTPUT_FOLDER CODE_PAGE...
(the probe is tests/wine/codepageprobe.c, built with mingw-w64; WINEPREFIX as for the tests).

Each file has one line per byte and per defined double-byte sequence, in hex:
  "41 0041"    a byte and the UTF-16 unit it reads as
  "80 -"       a byte that is no character on its own
  "95 lead"    a lead byte (IsDBCSLeadByteEx)
  "955C 8868"  a lead byte and a byte after it that are one character; a pair not listed is none.
"""
import os
import subprocess
import sys


def main():
    probe, folder, pages = sys.argv[1], sys.argv[2], sys.argv[3:]
    env = dict(os.environ, WINEDEBUG="-all", WINEDLLOVERRIDES="mscoree,mshtml=")
    out = subprocess.run(["wine", probe, "decode", *pages], env=env, check=True, capture_output=True).stdout
    lines = {page: [] for page in pages}
    leads = set()
    for raw in out.decode("ascii").splitlines():
        fields = raw.split()
        if len(fields) < 3:
            continue
        page, sequence, units = fields[0], fields[1], fields[2:]
        if len(sequence) == 4:
            if (page, sequence[:2]) not in leads:
                leads.add((page, sequence[:2]))
                lines[page].append(f"{sequence[:2]} lead")
            if units[0] != "-":
                lines[page].append(f"{sequence} {' '.join(units)}")
        else:
            lines[page].append(f"{sequence} {' '.join(units)}")
    os.makedirs(folder, exist_ok=True)
    for page, body in lines.items():
        with open(os.path.join(folder, f"{page}.txt"), "w", encoding="ascii") as f:
            f.write("\n".join(body) + "\n")


if __name__ == "__main__":
    main()
