#!/usr/bin/env python3
"""Names every test skipped in this make test, at its end: a skip is not a pass, and inside a
Qt Test program (QSKIP) ctest counts it as one.

Usage: skipped-tests.py --since STAMP [--not-run BUILD WHY]... BUILD...

Reads BUILD/Testing/junit*.xml, which ctest writes with --output-junit Testing/junit.xml (or another
name of that pattern, one for each ctest run in a build; with --test-output-size-passed large enough
to keep a passing test's whole output). Names, with their reasons: each function or data row a Qt
Test program skipped ("SKIP   : " lines), each test ctest did not run, and each build folder whose
tests did not run since STAMP was made, with WHY where --not-run gives it (what the tests lack, and
what gives it). Skips of one run that share their reason are named together under it.
"""
import argparse
import glob
import os
import sys
import xml.etree.ElementTree as ElementTree

QTEST_SKIP = "SKIP   : "


def skips_in(results):
    """(test, what was skipped and why) for each skip the results hold."""
    for case in ElementTree.parse(results).getroot().iter("testcase"):
        name = case.get("name")
        if case.get("status") == "notrun":
            skipped = case.find("skipped")
            reason = skipped.get("message") if skipped is not None else ""
            yield name, "not run" + (f": {reason}" if reason else "")
            continue
        output = case.findtext("system-out") or ""
        for line in output.splitlines():
            if line.startswith(QTEST_SKIP):
                yield name, line[len(QTEST_SKIP):].strip()


def grouped(skips):
    """[(what, [tests])] in the order first met, the tests that share a reason together."""
    groups = {}
    for test, what in skips:
        groups.setdefault(what, []).append(test)
    return list(groups.items())


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--since", required=True)
    parser.add_argument("--not-run", nargs=2, action="append", default=[], metavar=("BUILD", "WHY"))
    parser.add_argument("builds", nargs="+")
    args = parser.parse_args()
    started = os.path.getmtime(args.since)
    why_not_run = {os.path.realpath(build): why for build, why in args.not_run}
    lines, count = [], 0
    for build in args.builds:
        shown = os.path.relpath(build) if not os.path.relpath(build).startswith("..") else build
        runs = [results for results in sorted(glob.glob(os.path.join(build, "Testing", "junit*.xml")))
                if os.path.getmtime(results) >= started]
        if not runs:
            why = why_not_run.get(os.path.realpath(build), "its build did not run them; the output above says why")
            lines.append(f"  {shown}: no test ran: {why}")
            count += 1
            continue
        for results in runs:
            for what, tests in grouped(skips_in(results)):
                count += len(tests)
                if len(tests) == 1:
                    lines.append(f"  {shown}: {tests[0]}: {what}")
                else:
                    lines.append(f"  {shown}: {len(tests)} tests, {what}:")
                    lines.append(f"      {', '.join(tests)}")
    if lines:
        print(f"Skipped in this run ({count}):")
        print("\n".join(lines))
    else:
        print("Skipped in this run: nothing.")
    return 0


if __name__ == "__main__":
    sys.exit(main())
