// The log viewer's reading of a log's bytes: its rows found from the bytes around a place alone,
// its scan (encoding, character counts), and a log that changes on disk while it is open.
#include "logview/core/bytes/logbytes.h"
#include "logview/core/bytes/logencoding.h"
#include "logview/core/bytes/logsource.h"
#include "logview/core/document/logdocument.h"
#include "logview/core/document/logrows.h"
#include "logview/core/scan/logscan.h"
#include "logview/core/scan/scankernel.h"
#include "logview/core/summary/summaryfromend.h"
#include "support/logreference.h"
#include "support/viewlogreading.h"
#include "text/codepagetable.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

namespace {
QByteArray randomLog(quint32 seed)
{
    QRandomGenerator random(seed);
    // UTF-8 characters, and double-byte pairs of 932 with the trail bytes "\\" and "@", a lead byte
    // before a line break, and half-width katakana that may be read as trail bytes.
    static const QByteArray pieces[] = {"\r\n", "\n", "\r", "\r\r\n", "word ", "\xC3\xA9", "\xE2\x82\xAC",
                                        "\xF0\x9F\x98\x80", "\x85\x85\x85\x85", QByteArray(1, '\0'), "x",
                                        "\x95\x5C", "\x81\x40", "\x82\xA0\x83", "\xB1\xB2", "\x95\n"};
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

class TestLogViewBytes : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void rowsFromAnyPlace_data();
    void rowsFromAnyPlace();
    void scanCountsEveryCharacter_data();
    void scanCountsEveryCharacter();
    void scanVerdictIsTheBytewiseOne();
    void pairsCountAsReadOneByOne_data();
    void pairsCountAsReadOneByOne();
    void startsReadBackAsReadFromTheStart_data() { pairsCountAsReadOneByOne_data(); }
    void startsReadBackAsReadFromTheStart();
    void summaryFromTheEndIsTheWholeLogs_data();
    void summaryFromTheEndIsTheWholeLogs();
    void everyOffsetComesBack_data();
    void everyOffsetComesBack();
};

void TestLogViewBytes::rowsFromAnyPlace_data()
{
    QTest::addColumn<QByteArray>("log");
    QTest::addColumn<int>("codePage");
    QTest::newRow("empty") << QByteArray() << 1252;
    QTest::newRow("no line break") << QByteArray("one line") << 1252;
    QTest::newRow("final CR LF") << QByteArray("a\r\nb\r\n") << 1252;
    QTest::newRow("CR only") << QByteArray("a\rb\r\rc") << 1252;
    QTest::newRow("CR LF across a multiple") << QByteArray(logrows::kSegmentBytes - 1, 'x') + "\r\nrest" << 1252;
    QTest::newRow("short lines across a multiple") << QByteArray("0123456789\n").repeated(1000) << 1252;
    QTest::newRow("a line just longer than a segment")
        << QByteArray(2000, 'a') + "\n" + QByteArray(logrows::kSegmentBytes + 1, 'b') + "\n" + QByteArray(6000, 'c') << 1252;
    QTest::newRow("continuation bytes at a cut")
        << QByteArray(logrows::kSegmentBytes - 1, 'x') + "\xE2\x82\xAC" + QByteArray(3000, 'y') << 1252;
    QTest::newRow("four continuation bytes at a cut")
        << QByteArray(logrows::kSegmentBytes, 'x') + "\x85\x85\x85\x85\n" + QByteArray(5000, 'y') << 1252;
    QTest::newRow("break right after a cut's bytes")
        << QByteArray(logrows::kSegmentBytes, 'x') + "\x85\n" + QByteArray(5000, 'y') << 1252;
    // In a double-byte page a cut moves over a pair's second byte only, wherever the pair starts.
    const QByteArray pairs = QByteArray("\x95\x5C").repeated(3000);
    QTest::newRow("932 pairs at a cut") << pairs << 932;
    QTest::newRow("932 pairs shifted by one at a cut") << "x" + pairs << 932;
    QTest::newRow("932 half-width katakana before pairs") << QByteArray("\xB1").repeated(2047) + pairs << 932;
    // Lead bytes from before a block's edge to after it: past the edge only the scan's mark of the
    // block tells where the characters start.
    QTest::newRow("932 pairs over a block's edge, no byte to start from")
        << QByteArray(int(LogSource::kBlockBytes) - 3001, 'a') + QByteArray("\x95\x95").repeated(3000) << 932;
    for (quint32 seed = 1; seed <= 12; ++seed)
        QTest::addRow("random %u", seed) << randomLog(seed) << (seed % 3 == 0 ? 1252 : seed % 3 == 1 ? 932 : 936);
}

void TestLogViewBytes::rowsFromAnyPlace()
{
    QFETCH(QByteArray, log);
    QFETCH(int, codePage);
    const auto source = std::make_shared<LogSource>(log);
    const LogScan scan(source, encodingOfCodePage(codePage), false);
    const LogBytes bytes(source, scan);
    const QList<logrows::Row> expected = referenceRows(log, scan.encoding());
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

void TestLogViewBytes::scanCountsEveryCharacter_data()
{
    QTest::addColumn<QByteArray>("log");
    QTest::addColumn<int>("codePage"); // the engine's
    QTest::addColumn<int>("encoding"); // the scan's verdict: the engine's code page or UTF-8 (65001)
    const int utf8 = 65001;
    const int codePage = 1252;
    const qint64 block = LogSource::kBlockBytes;
    QTest::newRow("empty") << QByteArray() << 1252 << utf8;
    QTest::newRow("ASCII, CR LF") << QByteArray("a\r\nb\r\n").repeated(50000) << 1252 << utf8;
    QTest::newRow("CR LF across blocks") << QByteArray(block - 1, 'x') + "\r\n" + QByteArray(block, 'y') + "\r" << 1252 << utf8;
    QTest::newRow("four-byte character across blocks")
        << QByteArray(block - 2, 'x') + "\xF0\x9F\x98\x80" + QByteArray(100, 'y') << 1252 << utf8;
    QTest::newRow("byte order mark") << QByteArray("\xEF\xBB\xBFstart\n") << 1252 << utf8;
    // Where the scan's two halves meet (at a block's start): a character that straddles them, cut
    // short, or followed by a stray trail byte.
    QTest::newRow("character cut at the halves")
        << QByteArray(block - 1, 'x') + "\xE2" + QByteArray(block, 'y') << 1252 << codePage;
    QTest::newRow("stray trail byte at the halves")
        << QByteArray(block - 2, 'x') + "\xC3\xA9" + "\xA9" + QByteArray(block, 'y') << 1252 << codePage;
    QTest::newRow("three-byte character across the halves")
        << QByteArray(block - 1, 'x') + "\xE2\x82\xAC" + QByteArray(block, 'y') << 1252 << utf8;
    QTest::newRow("one bad byte at the end") << QByteArray("caf\xC3\xA9\n").repeated(40000) + "\xE9" << 1252 << codePage;
    QTest::newRow("sequence cut at the end") << QByteArray("x\n").repeated(40000) + "\xE2\x82" << 1252 << codePage;
    QTest::newRow("overlong form") << QByteArray("\xC0\xAF") << 1252 << codePage;
    QTest::newRow("surrogate") << QByteArray("\xED\xA0\x80") << 1252 << codePage;
    QTest::newRow("NUL and C1 bytes") << QByteArray("a\0\x80\x9F\x81", 5) << 1252 << codePage;
    QRandomGenerator random(5);
    QByteArray noise(300000, Qt::Uninitialized);
    for (char& c : noise)
        c = char(random.bounded(256));
    QTest::newRow("noise") << noise << 1252 << codePage;
    // Double-byte pages: a pair cut by a block's edge or where the halves meet, a pair whose second
    // byte is ASCII, a lead byte at the end or before a line break, Cyrillic in 1251.
    const QByteArray japanese = "\x95\x5C\x8E\xA6\x83\x65\x83\x58\x83\x67"; // 表示テスト
    QTest::newRow("932 pair across the halves") << QByteArray(block - 1, 'x') + japanese + QByteArray(block, 'y') << 932 << 932;
    QTest::newRow("932 pairs only, across the halves") << QByteArray("\x95\x95").repeated(int(block) + 3) << 932 << 932;
    QTest::newRow("932 lead byte at the end") << japanese.repeated(20000) + "\x95" << 932 << 932;
    QTest::newRow("932 lead byte before CR LF") << QByteArray("\x95\r\n\x95\x5C\n").repeated(30000) << 932 << 932;
    QTest::newRow("936 noise") << noise << 936 << 936;
    QTest::newRow("949 noise") << noise << 949 << 949;
    QTest::newRow("950 noise") << noise << 950 << 950;
    QTest::newRow("932 noise") << noise << 932 << 932;
    QTest::newRow("1251 Cyrillic") << QByteArray("\xCF\xF0\xE8\xE2\xE5\xF2, \xEC\xE8\xF0\r\n").repeated(30000) << 1251 << 1251;
    QTest::newRow("UTF-8 with a double-byte engine") << QByteArray("\xE8\xA1\xA8\r\n").repeated(30000) << 932 << utf8;
}

// The scan's verdict and its sparse index against the text decoded whole.
void TestLogViewBytes::scanCountsEveryCharacter()
{
    QFETCH(QByteArray, log);
    QFETCH(int, codePage);
    QFETCH(int, encoding);
    auto source = std::make_shared<LogSource>(log);
    const LogEncoding expected = encodingOfCodePage(encoding);
    const QList<bool> starts = referenceCharacterStarts(log, expected);
    QString whole = decodeLog(log, expected);
    whole.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // In one pass, and in two halves at once, as a large log is scanned.
    for (const qint64 halvesFrom : {LogScan::kHalvesFromBytes, qint64(0)}) {
        const LogScan scan(source, encodingOfCodePage(codePage), true, halvesFrom);
        QCOMPARE(encodingName(scan.encoding()), encodingName(expected));
        const LogIndex& index = scan.index();
        for (size_t block = 0; block + 1 < index.unitsBefore.size(); ++block) {
            // A character that straddles the block's start counts before it, with its first byte.
            qsizetype edge = qsizetype(block) * LogSource::kBlockBytes;
            const bool inside = edge < log.size() && !starts[edge];
            while (edge < log.size() && !starts[edge])
                ++edge;
            if (expected.isDoubleByte()) {
                QCOMPARE(bool(index.edges[block] & LogIndex::StartsInsideCharacter), inside);
                QCOMPARE(scan.blockStartsInsideCharacter(qint64(block)), inside);
                // What a move asks while the pass is still running: known from the block before,
                // unless every byte of it could end a pair.
                if (block > 0) {
                    const std::optional<bool> early =
                        LogScan::blockStartsInsideFromBytes(*source, expected.table(), qint64(block));
                    const QByteArray previous = log.mid(qsizetype(block - 1) * LogSource::kBlockBytes, LogSource::kBlockBytes);
                    const bool allTrail = std::all_of(previous.begin(), previous.end(), [&](char c) {
                        return expected.table().isTrail(static_cast<unsigned char>(c));
                    });
                    QCOMPARE(early.has_value(), !allTrail);
                    if (early)
                        QCOMPARE(*early, inside);
                }
            }
            const QByteArray before = log.left(edge);
            const QString text = decodeLog(before, expected).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
            QCOMPARE(index.unitsBefore[block], text.size());
        }
        QCOMPARE(index.unitsBefore.back(), whole.size());
    }
}

// The block scan looks at 16 bytes at a time and only at the bytes above ASCII among them; its
// verdict must be the byte-at-a-time one wherever a sequence (whole, cut short by an ASCII byte,
// or with a bad byte) falls in the 16, at the edge of the 16 above all.
void TestLogViewBytes::scanVerdictIsTheBytewiseOne()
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
        DoubleByteReading noPairs;
        scanBlock(bytes.constData(), bytes.size(), false, blockwise, checksum, noPairs);
        QVERIFY2(blockwise.complete() == bytewise.complete(), bytes.toHex(' ').constData());
        ++verdicts[bytewise.complete()];
    }
    QVERIFY(verdicts[0] > 100 && verdicts[1] > 100); // both verdicts met often
}

void TestLogViewBytes::pairsCountAsReadOneByOne_data()
{
    QTest::addColumn<int>("codePage");
    for (const int codePage : {932, 936, 949, 950})
        QTest::addRow("%d", codePage) << codePage;
}

// The scan reads a double-byte page 64 bytes at a time, as bit masks: the same pairs as reading one
// byte after another, with runs of lead bytes across the 64 and a pair begun before them.
void TestLogViewBytes::pairsCountAsReadOneByOne()
{
    QFETCH(int, codePage);
    const LogEncoding encoding = encodingOfCodePage(codePage);
    const CodePageTable& table = encoding.table();
    const QByteArray pieces[] = {"\x95\x5C", "\x95\x95\x95", "\x81", "a", "\xB1", "\x40", "\r\n", "\x81\x81\x81\x81\x81", "\xFE\xFE"};
    QRandomGenerator random{quint32(codePage)};
    for (int round = 0; round < 3000; ++round) {
        QByteArray bytes;
        while (bytes.size() < random.bounded(1, 400))
            bytes += pieces[random.bounded(int(std::size(pieces)))];
        const bool leadBefore = random.bounded(2) == 1;
        DoubleByteReading oneByOne{&table, leadBefore};
        DoubleByteReading many{&table, leadBefore};
        const auto* data = reinterpret_cast<const unsigned char*>(bytes.constData());
        const qint64 expected = oneByOne.read(data, bytes.size());
        QVERIFY2(many.readMany(data, bytes.size()) == expected && many.lead == oneByOne.lead, bytes.toHex(' ').constData());
    }
}

// Where a character starts, read back from the place to the nearest byte that settles it, is where
// reading from the start puts it: with runs of bytes that could begin or end a pair, bytes that can
// only end one, and (in 950) lead bytes that no pair can end with; the first byte ending a pair
// begun before, or not.
void TestLogViewBytes::startsReadBackAsReadFromTheStart()
{
    QFETCH(int, codePage);
    const CodePageTable& table = encodingOfCodePage(codePage).table();
    const QByteArray pieces[] = {"\x95\x5C", "\x95\x95\x95", "\x81", "a", "\xB1", "\x40", "\xA0", "\x90\xA1", "\r\n", "\xE0\xE0", "\xFE\xFE"};
    QRandomGenerator random{quint32(codePage) * 7};
    for (int round = 0; round < 2000; ++round) {
        QByteArray bytes;
        while (bytes.size() < random.bounded(1, 60))
            bytes += pieces[random.bounded(int(std::size(pieces)))];
        const bool inside = random.bounded(2) == 1 && table.isTrail(static_cast<unsigned char>(bytes[0]));
        bool lead = false;
        for (qint64 at = 0; at < bytes.size(); ++at) {
            const auto b = static_cast<unsigned char>(bytes[at]);
            const bool second = at == 0 ? inside : lead && table.isTrail(b);
            QVERIFY2(startsCharacter(bytes, at, table, inside) == !second,
                     qPrintable(QStringLiteral("at %1 in %2%3").arg(at).arg(QString::fromLatin1(bytes.toHex(' ')), inside ? QStringLiteral(" (inside)") : QString())));
            lead = !second && table.isLead(b);
        }
    }
}

void TestLogViewBytes::summaryFromTheEndIsTheWholeLogs_data()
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
    // Only the first of many phrases has a time line: the walk back passes every later one.
    QTest::newRow("phrases without a time line after the last that has one")
        << "x " + line + QByteArray("Documentation of project Web\r\n").repeated(100000);
    QTest::newRow("name running over a megabyte") << "x Documentation of project " + QByteArray(3 << 20, 'n') + " 1:00. end";
    QTest::newRow("phrase at the very start") << line + filler;
    QTest::newRow("stop only as the last byte") << "x Documentation of project Web 00:04:17" + filler + ".";
}

void TestLogViewBytes::summaryFromTheEndIsTheWholeLogs()
{
    QFETCH(QByteArray, log);
    // In 932 as well: a double-byte name character or ideographic space may straddle a window's edge.
    const QByteArray japanese = QByteArray(log).replace("Web", "\x95\x5C\x81\x40\x95\x5C");
    for (const QByteArray& bytes : {log, japanese}) {
        for (const CodePage& codePage : {CodePage::windows(1252), CodePage::windows(932)}) {
            const LogEncoding viewed = viewLogReadingOf(bytes, codePage);
            const LogSummary whole = summariseLog(std::string_view(bytes.constData(), size_t(bytes.size())), viewed);
            // As the viewer reads it, and in windows of a block or two, which many lines straddle.
            const qint64 block = LogSource::kBlockBytes;
            for (const LogSummaryReading reading : {LogSummaryReading{}, LogSummaryReading{block, block}, LogSummaryReading{0, 2 * block}}) {
                const LogSummary fromEnd = summariseLogSource(LogSource(bytes), viewed, nullptr, reading);
                const QByteArray label = codePage.displayName().toUtf8() + " window " + QByteArray::number(reading.windowBytes);
                QVERIFY2(fromEnd.completed == whole.completed, label);
                QVERIFY2(fromEnd.timeTaken.has_value() == whole.timeTaken.has_value(), label);
                QCOMPARE(fromEnd.timeTaken.value_or(QString()), whole.timeTaken.value_or(QString()));
            }
        }
    }
}

QTEST_GUILESS_MAIN(TestLogViewBytes)
// A screen reader's offsets: every offset, the ones between the two halves of a surrogate pair too,
// names a place whose offset is that offset again, also where the pair ends a row cut from a long
// line (shifted by 0 to 3 bytes, the pair at a cut starts at each of its four bytes' places).
void TestLogViewBytes::everyOffsetComesBack_data()
{
    QTest::addColumn<QByteArray>("log");
    const QByteArray pairs = QByteArray("\xF0\x9F\x98\x80").repeated(2000);
    for (int shift = 0; shift < 4; ++shift)
        QTest::addRow("pairs shifted by %d", shift) << QByteArray(shift, 'x') + pairs + "\r\nend";
    QTest::newRow("two lines of pairs, shifted by 2") << QByteArray("ab") + pairs + "\n" + pairs;
}

void TestLogViewBytes::everyOffsetComesBack()
{
    QFETCH(QByteArray, log);
    auto source = std::make_shared<LogSource>(log);
    auto scan = std::make_shared<LogScan>(source, LogEncoding::codePage(CodePage::windows(1252)), false);
    LogDocument document;
    document.setSource(source, scan);
    const QString text = referenceText(log, scan->encoding());
    QCOMPARE(document.characterCount(), text.size());
    for (qint64 k = 0; k <= text.size(); ++k) {
        const TextPos pos = document.positionOfOffset(k);
        if (document.offsetOf(pos) != k)
            QFAIL(qPrintable(QStringLiteral("offset %1 came back as %2 (row at byte %3, column %4)")
                                 .arg(k).arg(document.offsetOf(pos)).arg(pos.row.at).arg(pos.column)));
    }
}

#include "tst_logview_bytes.moc"
