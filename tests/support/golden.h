#pragma once
// The golden job files (tests/data/jobfiles): what the writer and --print-job must write, byte for
// byte. `make golden` adds a new setting's lines to them, and nothing else: see goldenDifference.
#include "support/differences.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <utility>

// A golden file's stand-in for a text that differs from run to run, and that text in this run:
// {"@PROGRAM_FOLDER@", "/home/.../src/app"}.
using GoldenPlaceholders = QList<std::pair<QByteArray, QByteArray>>;

// What differs between `actual` and the golden file `name`, its placeholders replaced, as
// firstDifferentLine says it; empty when they are equal.
//
// When `make golden` runs the test, VARNEL_GOLDEN_KNOWN_KEYS names the keys the golden files held
// before it started. If all that differs is lines of a setting that is new (a key of the field table,
// written to the job file, that none of them held; one line each), those lines are added to the
// golden file where `actual` has them, and the difference is empty. Any other difference is reported as always, and
// the file is left as it is: a changed or missing line is never written into a golden file.
QString goldenDifference(const QByteArray& actual, const QString& name, const GoldenPlaceholders& placeholders = {});

#define COMPARE_GOLDEN(actual, ...) VARNEL_FAIL_WITH_DIFFERENCE(goldenDifference((actual), __VA_ARGS__))
