#!/usr/bin/env python3
"""Prints the tables of src/text/windowslocales.cpp and src/text/windowslocales_oem.cpp: the code page
wine gives a Windows program for each Windows locale name that a POSIX locale can become, where that
code page is not the one of en-US (which wine takes for a name it does not know): the ANSI code page
(GetACP, files), not 1252, or the OEM code page (GetOEMCP, a console's), not 437.

  wine-locale-table.py PROBE.exe [ansi|oem]

PROBE.exe is tests/wine/codepageprobe.c built with mingw-w64 (the Linux build builds it as
tests/wine/codepageprobe.exe). It runs under wine (WINEPREFIX as set). The names asked are every
locale wine lists and every locale glibc supports (/usr/share/i18n/SUPPORTED), with and without each script
modifier, named as wine names them (the same rule as windowsLocaleName in src/text/winecodepage.cpp)."""
import subprocess
import sys

SCRIPTS = {"arabic": "Arab", "chakma": "Cakm", "cherokee": "Cher", "cyrillic": "Cyrl", "devanagari": "Deva",
           "gurmukhi": "Guru", "javanese": "Java", "latin": "Latn", "mongolian": "Mong", "syriac": "Syrc",
           "tifinagh": "Tfng", "tibetan": "Tibt", "vai": "Vaii", "yi": "Yiii"}


def windows_name(posix):
    """lang[_country][.charset][@modifier] -> lang[-Script][-country][-valencia]"""
    if not any(c in posix for c in "_.@"):
        return "en-US" if posix in ("C", "POSIX") else posix
    rest = posix
    modifier = None
    if "@" in rest:
        rest, modifier = rest.split("@", 1)
    rest = rest.split(".", 1)[0]
    lang, _, country = rest.partition("_")
    name, extra = lang, ""
    if modifier in SCRIPTS:
        name += "-" + SCRIPTS[modifier]
    elif modifier == "saaho":
        name = "ssy"
    elif modifier == "valencia":
        extra = "-valencia"
    if country:
        name += "-" + country
    return name + extra


def run(probe, *args, text=None):
    return subprocess.run(["wine", probe, *args], input=text, capture_output=True, text=True,
                          check=True).stdout.replace("\r", "")


def main():
    probe = sys.argv[1]
    oem = len(sys.argv) > 2 and sys.argv[2] == "oem"
    en_us = 437 if oem else 1252
    names = [line.split(" ")[0] for line in run(probe, "locales").splitlines() if line.split(" ")[0]]
    with open("/usr/share/i18n/SUPPORTED") as supported:
        posix = [line.split()[0] for line in supported if line.strip()]
    names += [windows_name(name) for name in posix]
    # Wine also knows names it does not list, such as "pa-Guru-IN" for pa-IN: each locale with each
    # script a modifier can give.
    names += [windows_name(name.split("@")[0] + "@" + modifier) for name in posix for modifier in SCRIPTS]
    names = sorted(set(names), key=str.lower)
    pages = {}
    for line in run(probe, "lookup", text="\n".join(names) + "\n").splitlines():
        name, lcid, acp, oemcp = line.split(" ")
        lcid = int(lcid, 16) & 0xFFFF
        # No locale, or one without a locale identifier of its own: wine takes en-US.
        if lcid in (0, 0x1000):
            continue
        # A locale without an ANSI code page gets UTF-8 for both (its OEM code page reads "1").
        page = int(acp) or 65001
        if oem:
            page = 65001 if page == 65001 else int(oemcp)
        if page != en_us:
            pages.setdefault(page, []).append(name)
    for page in sorted(pages):
        words = " ".join(pages[page])
        lines, line = [], ""
        for word in words.split(" "):
            if len(line) + len(word) + 1 > 96:
                lines.append(line.rstrip())
                line = ""
            line += word + " "
        lines.append(line.rstrip())
        lines = [part + " " for part in lines[:-1]] + lines[-1:]
        body = "\n".join('         "%s"' % part for part in lines).lstrip()
        print("    {%u,\n     %s}," % (page, body))


if __name__ == "__main__":
    main()
