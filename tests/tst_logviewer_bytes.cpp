// The log viewer's reading of a log's bytes: its rows found from the bytes around a place alone,
// its scan (encoding, character counts), and a log that changes on disk while it is open.
#include "results/logviewer_codec.h"
#include "results/logviewer_rows.h"
#include "results/logviewer_scan.h"
#include "results/logviewer_scan_kernel.h"
#include "results/logviewer_source.h"
#include "results/logviewer_summary.h"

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
    void scanCountsEveryCharacter_data();
    void scanCountsEveryCharacter();
    void scanVerdictIsTheBytewiseOne();
    void summaryFromTheEndIsTheWholeLogs_data();
    void summaryFromTheEndIsTheWholeLogs();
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

void TestLogViewerBytes::scanCountsEveryCharacter_data()
{
    QTest::addColumn<QByteArray>("log");
    QTest::addColumn<int>("encoding");
    const int utf8 = int(LogEncoding::Utf8);
    const int codePage = int(LogEncoding::CodePage);
    const qint64 block = LogSource::kBlockBytes;
    QTest::newRow("empty") << QByteArray() << utf8;
    QTest::newRow("ASCII, CR LF") << QByteArray("a\r\nb\r\n").repeated(50000) << utf8;
    QTest::newRow("CR LF across blocks") << QByteArray(block - 1, 'x') + "\r\n" + QByteArray(block, 'y') + "\r" << utf8;
    QTest::newRow("four-byte character across blocks")
        << QByteArray(block - 2, 'x') + "\xF0\x9F\x98\x80" + QByteArray(100, 'y') << utf8;
    QTest::newRow("byte order mark") << QByteArray("\xEF\xBB\xBFstart\n") << utf8;
    // Where the scan's two halves meet (at a block's start): a character that straddles them, cut
    // short, or followed by a stray trail byte.
    QTest::newRow("character cut at the halves")
        << QByteArray(block - 1, 'x') + "\xE2" + QByteArray(block, 'y') << codePage;
    QTest::newRow("stray trail byte at the halves")
        << QByteArray(block - 2, 'x') + "\xC3\xA9" + "\xA9" + QByteArray(block, 'y') << codePage;
    QTest::newRow("three-byte character across the halves")
        << QByteArray(block - 1, 'x') + "\xE2\x82\xAC" + QByteArray(block, 'y') << utf8;
    QTest::newRow("one bad byte at the end") << QByteArray("caf\xC3\xA9\n").repeated(40000) + "\xE9" << codePage;
    QTest::newRow("sequence cut at the end") << QByteArray("x\n").repeated(40000) + "\xE2\x82" << codePage;
    QTest::newRow("overlong form") << QByteArray("\xC0\xAF") << codePage;
    QTest::newRow("surrogate") << QByteArray("\xED\xA0\x80") << codePage;
    QTest::newRow("NUL and C1 bytes") << QByteArray("a\0\x80\x9F\x81", 5) << codePage;
    QRandomGenerator random(5);
    QByteArray noise(300000, Qt::Uninitialized);
    for (char& c : noise)
        c = char(random.bounded(256));
    QTest::newRow("noise") << noise << codePage;
}

// The scan's verdict and its sparse index against the text decoded whole.
void TestLogViewerBytes::scanCountsEveryCharacter()
{
    QFETCH(QByteArray, log);
    QFETCH(int, encoding);
    auto source = std::make_shared<LogSource>(log);
    QString whole = decodeLog(log, LogEncoding(encoding));
    whole.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // In one pass, and in two halves at once, as a large log is scanned.
    for (const qint64 halvesFrom : {LogScan::kHalvesFromBytes, qint64(0)}) {
        const LogScan scan(source, true, halvesFrom);
        QCOMPARE(int(scan.encoding()), encoding);
        const LogIndex& index = scan.index();
        for (size_t block = 0; block + 1 < index.unitsBefore.size(); ++block) {
            // A character that straddles the block's start counts before it, with its first byte.
            qsizetype edge = qsizetype(block) * LogSource::kBlockBytes;
            while (encoding == int(LogEncoding::Utf8) && edge < log.size() && isTrailByte(log[edge]))
                ++edge;
            const QByteArray before = log.left(edge);
            const QString text = decodeLog(before, LogEncoding(encoding)).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
            QCOMPARE(index.unitsBefore[block], text.size());
        }
        QCOMPARE(index.unitsBefore.back(), whole.size());
    }
}

// The block scan looks at 16 bytes at a time and only at the bytes above ASCII among them; its
// verdict must be the byte-at-a-time one wherever a sequence (whole, cut short by an ASCII byte,
// or with a bad byte) falls in the 16, at the edge of the 16 above all.
void TestLogViewerBytes::scanVerdictIsTheBytewiseOne()
{
    const QList<QByteArray> pieces = {"\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x98\x80", "\xC3", "\xE2\x82", "\xF0\x9F\x98",
                                      "\xED\xA0\x80", "\xC0\xAF", "\xA9", "\xF5\x80\x80\x80", "\xE0\x80\x80"};
    QRandomGenerator random(11);
    int verdicts[2] = {0, 0};
    for (int round = 0; round < 4000; ++round) {
        QByteArray bytes(int(random.bounded(40)), 'x');
        for (int n = int(random.bounded(1, 4)); n > 0; --n) {
            bytes += pieces.at(int(random.bounded(pieces.size())));
            bytes += QByteArray(int(random.bounded(18)), 'y');
        }
        const auto* data = reinterpret_cast<const unsigned char*>(bytes.constData());
        Utf8Validator bytewise;
        bytewise.feed(data, bytes.size());
        Utf8Validator blockwise;
        BlockChecksum checksum;
        scanBlock(bytes.constData(), bytes.size(), false, blockwise, checksum);
        QVERIFY2(blockwise.complete() == bytewise.complete(), bytes.toHex(' ').constData());
        ++verdicts[bytewise.complete()];
    }
    QVERIFY(verdicts[0] > 100 && verdicts[1] > 100); // both verdicts met often
}

void TestLogViewerBytes::summaryFromTheEndIsTheWholeLogs_data()
{
    QTest::addColumn<QByteArray>("log");
    const QByteArray filler = QByteArray("12:00:01 Documenting Module.vb: 42 members\r\n").repeated(60000); // 2.7 MB
    const QByteArray line = "Documentation of project Web 00:04:17.\r\n";
    QTest::newRow("time line at the end") << filler + line + "Done\r\n";
    QTest::newRow("time line at the start") << "Start\r\n" + line + filler;
    QTest::newRow("no phrase") << filler;
    QTest::newRow("phrase only in lower case, early") << "x\r\n" + line.toLower() + filler;
    QTest::newRow("phrase at the end without its stop") << "x " + line + filler + "Documentation of project Web no stop";
    QTest::newRow("time text running over a megabyte") << "x Documentation of project Web " + filler + ". end";
    // The time line straddles the edge of the last megabyte read first.
    QByteArray straddling = filler + "x " + line;
    straddling += QByteArray((1 << 20) - line.size() / 2, '-');
    QTest::newRow("time line across the first tail's edge") << straddling;
}

void TestLogViewerBytes::summaryFromTheEndIsTheWholeLogs()
{
    QFETCH(QByteArray, log);
    const LogSummary whole = summariseLog(std::string_view(log.constData(), size_t(log.size())));
    const LogSummary fromEnd = summariseLogSource(LogSource(log));
    QCOMPARE(fromEnd.completed, whole.completed);
    QCOMPARE(fromEnd.timeTaken.has_value(), whole.timeTaken.has_value());
    QCOMPARE(fromEnd.timeTaken.value_or(QString()), whole.timeTaken.value_or(QString()));
}

QTEST_GUILESS_MAIN(TestLogViewerBytes)
#include "tst_logviewer_bytes.moc"
