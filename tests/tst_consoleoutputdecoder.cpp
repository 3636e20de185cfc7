// A console program's output read as it comes, a read at a time: a line that is valid UTF-8 as
// UTF-8, any other in the console's code page, and a character split between two reads whole.
#include "support/codepagecases.h"
#include "text/consoleoutputdecoder.h"

#include <QTest>

namespace {
// The text of `bytes` read in pieces cut at `cuts` (ascending), then flushed.
QString readInPieces(const CodePage& codePage, const QByteArray& bytes, const QList<qsizetype>& cuts)
{
    ConsoleOutputDecoder decoder(codePage);
    QString text;
    qsizetype from = 0;
    for (const qsizetype cut : cuts + QList<qsizetype>{bytes.size()}) {
        text += decoder.decode(QByteArrayView(bytes).sliced(from, cut - from));
        from = cut;
    }
    return text + decoder.flush();
}
} // namespace

class TestConsoleOutputDecoder : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void wholeWhereverTheReadsAreCut_data();
    void wholeWhereverTheReadsAreCut();
    void showsWhatIsCertainAtOnce_data();
    void showsWhatIsCertainAtOnce();
    void longLineWithoutAnEndIsShown();
};

void TestConsoleOutputDecoder::wholeWhereverTheReadsAreCut_data()
{
    QTest::addColumn<CodePage>("codePage");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    const CodePage cp866 = CodePage::windows(866);
    const CodePage cp932 = CodePage::windows(932);
    QTest::newRow("UTF-8 line in an 866 console") << cp866 << QByteArray("\xd0\x9f\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82\r\n")
                                                  << QStringLiteral("\u041f\u0440\u0438\u0432\u0435\u0442\r\n");
    QTest::newRow("UTF-8 beyond the BMP") << cp866 << QByteArray("ok \xf0\x9f\x98\x80\n")
                                          << QStringLiteral("ok \U0001F600\n");
    QTest::newRow("866 Cyrillic") << cp866 << QByteArray("\x8f\xe0\xa8\xa2\xa5\xe2\r\n")
                                  << QStringLiteral("\u041f\u0440\u0438\u0432\u0435\u0442\r\n");
    // "рад" (E0 A0 A4) is also a whole UTF-8 character, U+0824; "о" (AE) then shows the line is not UTF-8.
    QTest::newRow("866 line that starts as valid UTF-8")
        << cp866 << QByteArray("\xe0\xa0\xa4\xae\xe1\xe2\xec\n")
        << QStringLiteral("\u0440\u0430\u0434\u043e\u0441\u0442\u044c\n");
    QTest::newRow("852 Polish") << CodePage::windows(852) << QByteArray("Za\xbe\xa2\x88\x86\r\n")
                                << QStringLiteral("Za\u017c\u00f3\u0142\u0107\r\n");
    QTest::newRow("932 Japanese, trail byte 0x5C") << cp932 << QByteArray("\x95\x5c\x8e\xa6\x83\x65\x83\x58\x83\x67\r\n")
                                                   << QStringLiteral("\u8868\u793a\u30c6\u30b9\u30c8\r\n");
    // 82 E1 twice: the second byte of each could begin a character too.
    QTest::newRow("932 trail bytes that are lead bytes") << cp932 << QByteArray("\x82\xe1\x82\xe1")
                                                         << QStringLiteral("\u3083\u3083");
    QTest::newRow("932 lead byte before the line end") << cp932 << QByteArray("a\x95\nb")
                                                       << QStringLiteral("a\ufffd\nb");
    QTest::newRow("932 lead byte as the last byte") << cp932 << QByteArray("a\x95") << QStringLiteral("a\ufffd");
    QTest::newRow("lines of each kind in turn")
        << cp866 << QByteArray("\xd0\x9c\xd0\xb8\xd1\x80\n\x8c\xa8\xe0\r\n\xd0\x9c\n")
        << QStringLiteral("\u041c\u0438\u0440\n\u041c\u0438\u0440\r\n\u041c\n");
    QTest::newRow("UTF-8 cut short at the end: the line is not UTF-8") << cp866 << QByteArray("ab\xd0")
                                                                        << QStringLiteral("ab\u2568");
    QTest::newRow("UTF-8 console") << CodePage::windows(CodePage::kUtf8) << QByteArray("\xd0\x9c\xff\xd0\x9c\n")
                                   << QStringLiteral("\u041c\ufffd\u041c\n");
}

// Every cut into two reads, and a read per byte, gives the text of the whole output.
void TestConsoleOutputDecoder::wholeWhereverTheReadsAreCut()
{
    QFETCH(CodePage, codePage);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    for (qsizetype cut = 0; cut <= bytes.size(); ++cut) {
        const QString read = readInPieces(codePage, bytes, {cut});
        QVERIFY2(read == text, qPrintable(QStringLiteral("cut at %1: %2").arg(cut).arg(read)));
    }
    QList<qsizetype> everyByte;
    for (qsizetype cut = 1; cut < bytes.size(); ++cut)
        everyByte.append(cut);
    QCOMPARE(readInPieces(codePage, bytes, everyByte), text);
}

void TestConsoleOutputDecoder::showsWhatIsCertainAtOnce_data()
{
    QTest::addColumn<CodePage>("codePage");
    QTest::addColumn<QByteArray>("read");
    QTest::addColumn<QString>("shown");
    const CodePage cp866 = CodePage::windows(866);
    QTest::newRow("ASCII without a line end") << cp866 << QByteArray("Progress 45%") << QStringLiteral("Progress 45%");
    QTest::newRow("a line ended by CR") << cp866 << QByteArray("45%\r50") << QStringLiteral("45%\r50");
    QTest::newRow("valid UTF-8 so far waits for the line end")
        << cp866 << QByteArray("Ready: \xd0\x9f\xd1\x80") << QStringLiteral("Ready: ");
    QTest::newRow("not UTF-8: shown at once") << cp866 << QByteArray("Ready: \x8f\xe0") << QStringLiteral("Ready: \u041f\u0440");
    QTest::newRow("932 lead byte waits for its trail byte") << CodePage::windows(932) << QByteArray("\x95\x5c\x95")
                                                           << QStringLiteral("\u8868");
    QTest::newRow("852 at once") << CodePage::windows(852) << QByteArray("Za\xbe") << QStringLiteral("Za\u017c");
    QTest::newRow("UTF-8 console: at once but a cut character")
        << CodePage::windows(CodePage::kUtf8) << QByteArray("\xd0\x9f\xd1") << QStringLiteral("\u041f");
}

// One read, no more to come yet: what shows at once.
void TestConsoleOutputDecoder::showsWhatIsCertainAtOnce()
{
    QFETCH(CodePage, codePage);
    QFETCH(QByteArray, read);
    QFETCH(QString, shown);
    ConsoleOutputDecoder decoder(codePage);
    QCOMPARE(decoder.decode(read), shown);
}

// A program that writes valid UTF-8 without ever ending its line is shown all the same, once the
// line is long, and the text still comes out whole.
void TestConsoleOutputDecoder::longLineWithoutAnEndIsShown()
{
    ConsoleOutputDecoder decoder(CodePage::windows(866));
    const QByteArray letter("\xd0\x9f");
    QString shown;
    for (int i = 0; i < 40000; ++i)
        shown += decoder.decode(letter);
    QVERIFY2(shown.size() >= 32 * 1024, qPrintable(QString::number(shown.size())));
    shown += decoder.flush();
    QCOMPARE(shown, QString(40000, QChar(0x041f)));
}

QTEST_GUILESS_MAIN(TestConsoleOutputDecoder)
#include "tst_consoleoutputdecoder.moc"
