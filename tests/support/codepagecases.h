#pragma once
// The same text in the same code page gives the same bytes on Linux (iconv) and on Windows
// (WideCharToMultiByte): one table of cases and one test of each for tst_codepage and, under wine,
// tst_win32codepage, which add their own rows to the tables.
#include "text/codepage.h"

#include <QTest>

Q_DECLARE_METATYPE(CodePage)

// Columns: codePage, text, bytes (expected when it can be written), unwritable (else the index of
// the first character it cannot hold).
inline void addEncodingCases()
{
    QTest::addColumn<CodePage>("codePage");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("unwritable");
    const CodePage cp1252 = CodePage::windows(1252);
    QTest::newRow("1252 Müller") << cp1252 << QStringLiteral("M\u00fcller") << QByteArray("M\xfcller") << -1;
    QTest::newRow("1252 euro sign") << cp1252 << QStringLiteral("5 \u20ac") << QByteArray("5 \x80") << -1;
    QTest::newRow("1252 no best fit: Ł is not L") << cp1252 << QStringLiteral("\u0141\u00f3d\u017a") << QByteArray() << 0;
    QTest::newRow("1252 no best fit: ∞ is not 8") << cp1252 << QStringLiteral("a\u221e") << QByteArray() << 1;
    QTest::newRow("1252 Cyrillic") << cp1252 << QStringLiteral("/srv/\u041c\u0438\u0440") << QByteArray() << 5;
    QTest::newRow("1252 beyond the BMP") << cp1252 << QStringLiteral("x\U0001F600") << QByteArray() << 1;
    QTest::newRow("1252 C1 control, as Windows reads 0x81") << cp1252 << QStringLiteral("a\u0081") << QByteArray("a\x81")
                                                            << -1;
    QTest::newRow("1250 Łódź") << CodePage::windows(1250) << QStringLiteral("\u0141\u00f3d\u017a")
                               << QByteArray("\xa3\xf3" "d\x9f") << -1;
    QTest::newRow("1251 Мир") << CodePage::windows(1251) << QStringLiteral("\u041c\u0438\u0440")
                              << QByteArray("\xcc\xe8\xf0") << -1;
    QTest::newRow("1255 the point Windows adds") << CodePage::windows(1255) << QStringLiteral("\u05ba")
                                                 << QByteArray("\xca") << -1;
    QTest::newRow("1258 a composed letter Windows does not write")
        << CodePage::windows(1258) << QStringLiteral("\u1ebf") << QByteArray() << 0;
    QTest::newRow("932 Japanese") << CodePage::windows(932) << QStringLiteral("\u65e5\u672c 1")
                                  << QByteArray("\x93\xfa\x96\x7b 1") << -1;
    QTest::newRow("932 no umlaut") << CodePage::windows(932) << QStringLiteral("M\u00fcller") << QByteArray() << 1;
    QTest::newRow("936 Chinese") << CodePage::windows(936) << QStringLiteral("\u4e2d\u6587")
                                 << QByteArray("\xd6\xd0\xce\xc4") << -1;
    QTest::newRow("949 Korean") << CodePage::windows(949) << QStringLiteral("\ud55c\uad6d")
                                << QByteArray("\xc7\xd1\xb1\xb9") << -1;
    QTest::newRow("950 Chinese, Taiwan") << CodePage::windows(950) << QStringLiteral("\u4e2d\u6587")
                                         << QByteArray("\xa4\xa4\xa4\xe5") << -1;
    QTest::newRow("UTF-8 anything") << CodePage::windows(65001) << QStringLiteral("\u041c\U0001F600")
                                    << QByteArray("\xd0\x9c\xf0\x9f\x98\x80") << -1;
    QTest::newRow("UTF-8 lone surrogate") << CodePage::windows(65001) << QString(QChar(0xd800)) << QByteArray() << 0;
}

// Columns: codePage, bytes, text (as Load reads a job file: UTF-8 when valid, else the code page).
inline void addDecodingCases()
{
    QTest::addColumn<CodePage>("codePage");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("1252 file") << CodePage::windows(1252) << QByteArray("M\xfcller") << QStringLiteral("M\u00fcller");
    QTest::newRow("UTF-8 file written by hand, 1252 engine")
        << CodePage::windows(1252) << QByteArray("M\xc3\xbcller") << QStringLiteral("M\u00fcller");
    QTest::newRow("1252 C1 byte") << CodePage::windows(1252) << QByteArray("\x81\x93") << QStringLiteral("\u0081\u201c");
    QTest::newRow("1251 file") << CodePage::windows(1251) << QByteArray("\xcc\xe8\xf0")
                               << QStringLiteral("\u041c\u0438\u0440");
    QTest::newRow("932 file") << CodePage::windows(932) << QByteArray("\x93\xfa\x96\x7b")
                              << QStringLiteral("\u65e5\u672c");
    // One rule on both systems for what a double-byte page does not define: a lead byte and a trail
    // byte are one character, U+FFFD when undefined (MultiByteToWideChar gives 932's 85 40 U+30FB)
    // or user-defined; a lead byte before a byte below 0x40 or at the end is U+FFFD on its own.
    const CodePage cp932 = CodePage::windows(932);
    const CodePage cp936 = CodePage::windows(936);
    const CodePage cp949 = CodePage::windows(949);
    const CodePage cp950 = CodePage::windows(950);
    QTest::newRow("932 undefined pair") << cp932 << QByteArray("a\x85\x40") << QStringLiteral("a\ufffd");
    QTest::newRow("932 user-defined pair") << cp932 << QByteArray("\xf0\x40") << QStringLiteral("\ufffd");
    QTest::newRow("932 lead byte before a space") << cp932 << QByteArray("\x95 00") << QStringLiteral("\ufffd 00");
    QTest::newRow("932 lead byte before CR LF") << cp932 << QByteArray("\x95\r\n") << QStringLiteral("\ufffd\r\n");
    QTest::newRow("936 user-defined pair") << cp936 << QByteArray("\xaa\xa1") << QStringLiteral("\ufffd");
    QTest::newRow("936 lead byte before DEL") << cp936 << QByteArray("\x81\x7f") << QStringLiteral("\ufffd\x7f");
    QTest::newRow("936 lead byte at the end") << cp936 << QByteArray("\xd6\xd0\xd6") << QStringLiteral("\u4e2d\ufffd");
    QTest::newRow("949 undefined pair") << cp949 << QByteArray("\xa2\xe8") << QStringLiteral("\ufffd");
    QTest::newRow("949 lead byte before LF") << cp949 << QByteArray("\xb0\n") << QStringLiteral("\ufffd\n");
    QTest::newRow("950 undefined pair") << cp950 << QByteArray("\xa3\xc0") << QStringLiteral("\ufffd");
    QTest::newRow("950 lead byte before a digit") << cp950 << QByteArray("\xa4" "1") << QStringLiteral("\ufffd" "1");
    QTest::newRow("UTF-8 engine, a 1252 file keeps every byte")
        << CodePage::windows(65001) << QByteArray("M\xfcller \x80") << QStringLiteral("M\u00fcller \u20ac");
}

// The encoding test over the columns of addEncodingCases: the first character the code page cannot
// hold, else the bytes, which read back in the code page give the text again.
inline void checkEncodingCase()
{
    QFETCH(CodePage, codePage);
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QFETCH(int, unwritable);
    const EncodedText encoded = encodeText(text, codePage);
    QCOMPARE(encoded.unwritable, qsizetype(unwritable));
    QCOMPARE(encoded.bytes, bytes);
    if (encoded.ok())
        QCOMPARE(decodeCodePage(encoded.bytes, codePage), text);
}

// The decoding test over the columns of addDecodingCases.
inline void checkDecodingCase()
{
    QFETCH(CodePage, codePage);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QCOMPARE(decodeText(bytes, codePage), text);
}
