#pragma once
// Failure messages that say what differs, where QCOMPARE would say only "Compared values are not
// the same" with both texts cut short, or only the two sizes of two lists.
#include <QByteArray>
#include <QStringList>
#include <QTest>

// The first line (counted from 1) where `actual` differs from `expected`, with both, control
// characters and bytes beyond ASCII escaped: `line 12: expected "[Database] = Sales\r", actual
// "[OutputFolder] = \r"`, or `... actual: nothing, the text ends after line 11`, and whether the
// actual text lacks that one line or has one line more there. Empty when equal.
QString firstDifferentLine(const QByteArray& actual, const QByteArray& expected);
// The items `actual` lacks and the items it has beyond `expected`, each with the item before it
// (`missing "CheckRTFOutput" (after "CheckXMLOutput")`); when both hold the same items, the first
// place where their order differs. Empty when equal.
QString listDifference(const QStringList& actual, const QStringList& expected);

// Each fails the test with the message alone, as QCOMPARE would with its own.
#define VARNEL_FAIL_WITH_DIFFERENCE(difference)                              \
    do {                                                                     \
        const QString difference_ = (difference);                            \
        if (!difference_.isEmpty()) {                                        \
            QTest::qFail(qPrintable(difference_), __FILE__, __LINE__);      \
            return;                                                          \
        }                                                                    \
    } while (false)
#define COMPARE_LINES(actual, expected) VARNEL_FAIL_WITH_DIFFERENCE(firstDifferentLine(actual, expected))
#define COMPARE_LISTS(actual, expected) VARNEL_FAIL_WITH_DIFFERENCE(listDifference(actual, expected))
