// The log viewer's reading of a log's bytes: its rows found from the bytes around a place alone,
// its scan (encoding, character counts), and a log that changes on disk while it is open.
#include "results/logviewer_codec.h"
#include "results/logviewer_rows.h"
#include "results/logviewer_scan.h"
#include "results/logviewer_source.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

namespace {
class MemoryBytes : public logrows::ByteSource {
public:
    explicit MemoryBytes(QByteArray bytes) : bytes_(std::move(bytes)) {}
    qint64 size() const override { return bytes_.size(); }
    QByteArray span(qint64 from, qint64 to) const override
    {
        from = std::max<qint64>(0, from);
        to = std::min(to, size());
        return to > from ? bytes_.mid(from, to - from) : QByteArray();
    }

private:
    QByteArray bytes_;
};

// The rows by their definition: lines split at LF, CR LF or CR, then the text of each line longer
// than a segment cut at the multiples of the segment size (moved over up to three continuation
// bytes) that lie at least the margin inside it.
QList<logrows::Row> rowsByDefinition(const QByteArray& b)
{
    const qint64 size = b.size();
    const auto cutNear = [&](qint64 m) {
        qint64 p = m;
        while (p < m + 3 && p < size && isTrailByte(b[p]))
            ++p;
        return p;
    };
    QList<logrows::Row> rows;
    qint64 start = 0;
    for (;;) {
        qint64 end = start;
        while (end < size && !isLineBreakByte(b[end]))
            ++end;
        const bool hard = end < size;
        const qint64 next = !hard ? size + 1 : (b[end] == '\r' && end + 1 < size && b[end + 1] == '\n') ? end + 2 : end + 1;
        qint64 rowStart = start;
        for (qint64 m = (start / logrows::kSegmentBytes + 1) * logrows::kSegmentBytes; m < end + 4; m += logrows::kSegmentBytes) {
            const qint64 cut = cutNear(m);
            if (end - start > logrows::kSegmentBytes && cut - start >= logrows::kCutMargin && end - cut >= logrows::kCutMargin) {
                rows.append({rowStart, cut, cut, false});
                rowStart = cut;
            }
        }
        rows.append({rowStart, end, next, hard});
        if (!hard)
            return rows;
        start = next;
    }
}

QByteArray randomLog(quint32 seed)
{
    QRandomGenerator random(seed);
    static const QByteArray pieces[] = {"\r\n", "\n", "\r", "\r\r\n", "word ", "\xC3\xA9", "\xE2\x82\xAC",
                                        "\xF0\x9F\x98\x80", "\x85\x85\x85\x85", QByteArray(1, '\0'), "x"};
    QByteArray log;
    const int parts = random.bounded(1, 800);
    for (int i = 0; i < parts; ++i) {
        const int kind = random.bounded(int(std::size(pieces)));
        // Long runs make lines of several segments.
        log += pieces[kind].repeated(kind >= 4 ? random.bounded(1, 400) : 1);
    }
    return log;
}
} // namespace

class TestLogViewerBytes : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void rowsFromAnyPlace_data();
    void rowsFromAnyPlace();
};

void TestLogViewerBytes::rowsFromAnyPlace_data()
{
    QTest::addColumn<QByteArray>("log");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("no line break") << QByteArray("one line");
    QTest::newRow("final CR LF") << QByteArray("a\r\nb\r\n");
    QTest::newRow("CR only") << QByteArray("a\rb\r\rc");
    QTest::newRow("CR LF across a multiple") << QByteArray(logrows::kSegmentBytes - 1, 'x') + "\r\nrest";
    QTest::newRow("short lines across a multiple") << QByteArray("0123456789\n").repeated(1000);
    QTest::newRow("a line just longer than a segment")
        << QByteArray(2000, 'a') + "\n" + QByteArray(logrows::kSegmentBytes + 1, 'b') + "\n" + QByteArray(6000, 'c');
    QTest::newRow("continuation bytes at a cut")
        << QByteArray(logrows::kSegmentBytes - 1, 'x') + "\xE2\x82\xAC" + QByteArray(3000, 'y');
    QTest::newRow("four continuation bytes at a cut")
        << QByteArray(logrows::kSegmentBytes, 'x') + "\x85\x85\x85\x85\n" + QByteArray(5000, 'y');
    QTest::newRow("break right after a cut's bytes")
        << QByteArray(logrows::kSegmentBytes, 'x') + "\x85\n" + QByteArray(5000, 'y');
    for (quint32 seed = 1; seed <= 12; ++seed)
        QTest::addRow("random %u", seed) << randomLog(seed);
}

void TestLogViewerBytes::rowsFromAnyPlace()
{
    QFETCH(QByteArray, log);
    const MemoryBytes bytes(log);
    const QList<logrows::Row> expected = rowsByDefinition(log);
    qint64 at = 0;
    for (const logrows::Row& row : expected) {
        const logrows::Row found = logrows::rowAt(bytes, at);
        QCOMPARE(found.start, row.start);
        QCOMPARE(found.textEnd, row.textEnd);
        QCOMPARE(found.next, row.next);
        QCOMPARE(found.hardBreak, row.hardBreak);
        QVERIFY(found.textEnd - found.start <= logrows::kLongestRow);
        at = found.next;
    }
    QCOMPARE(at, log.size() + 1);
    // Every place near a row's start, and every thirteenth byte elsewhere.
    qsizetype index = 0;
    for (qint64 x = 0; x <= log.size(); ++x) {
        while (x >= expected[index].next)
            ++index;
        const bool nearStart = x - expected[index].start < 5 || expected[index].next - x < 5;
        if (!nearStart && x % 13 != 0)
            continue;
        if (logrows::rowStartAt(bytes, x) != expected[index].start)
            QFAIL(qPrintable(QStringLiteral("byte %1: row start %2, expected %3")
                                 .arg(x).arg(logrows::rowStartAt(bytes, x)).arg(expected[index].start)));
    }
}

QTEST_GUILESS_MAIN(TestLogViewerBytes)
#include "tst_logviewer_bytes.moc"
