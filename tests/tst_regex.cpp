// RegexTest and RegexReplace as the job file reader and the log viewer use them.
#include "platform/regex.h"

#include <QTest>

// Each test slot is paired with a _data slot whose rows QTest runs one at a time through QFETCH
// and QTEST.
class TestRegex : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void test_data();
    void test();
    void replace_data();
    void replace();
};

void TestRegex::test_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<bool>("ignoreCase");
    QTest::addColumn<bool>("found");
    QTest::newRow("setting line") << "  [ProjectName] = x" << "^\\s*\\[" << true << true;
    QTest::newRow("tab-indented setting line") << "\t[Key] = x" << "^\\s*\\[" << true << true;
    QTest::newRow("comment") << "#Varnel 10.2" << "^\\s*\\[" << true << false;
    QTest::newRow("case respected") << "ABC" << "abc" << false << false;
    QTest::newRow("case ignored") << "ABC" << "abc" << true << true;
    // An unbalanced "[" cannot compile, and this row requires RegexTest to answer false rather
    // than fail.
    QTest::newRow("invalid pattern matches nothing") << "[x" << "[" << true << false;
}

void TestRegex::test()
{
    QFETCH(QString, text);
    QFETCH(QString, pattern);
    QFETCH(bool, ignoreCase);
    // The fourth argument is true in every row, so only ignoreCase varies. QTEST compares the
    // result with the row's "found" column.
    QTEST(RegexTest(text, pattern, ignoreCase, true), "found");
}

void TestRegex::replace_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<bool>("global");
    QTest::addColumn<QString>("result");
    // Only the matched part "a=1" is replaced, by its group "1". The rest stays, so "a=1;b=2"
    // becomes "1;b=2".
    QTest::newRow("first group") << "a=1;b=2" << "$1" << "a=(\\d)" << true << "1;b=2";
    QTest::newRow("global replaces every match") << "a1b2c3" << "#" << "\\d" << true << "a#b#c#";
    QTest::newRow("once without global") << "a1b2c3" << "#" << "\\d" << false << "a#b2c3";
    QTest::newRow("no match leaves the text") << "abc" << "$1" << "(\\d)" << true << "abc";
    // "$$" yields one literal dollar sign. "$9" names a group the pattern lacks, so it becomes
    // empty, and "x" turns into "$ ".
    QTest::newRow("dollar sign kept") << "x" << "$$ $9" << "x" << true << "$ ";
    // "z*" matches empty at offsets 0, 1 and 2. Each match gets "-" and the search steps one
    // character on, so "ab" becomes "-a-b-".
    QTest::newRow("empty matches move on") << "ab" << "-" << "z*" << true << "-a-b-";
    // Both bracket classes take every character, line breaks included, so the whole log is one
    // match and is replaced by group 1 alone.
    QTest::newRow("whole-log pattern leaves the time text")
        << "Start\r\nDocumentation of project Shop 00:01:02.\r\nEnd"
        << "$1" << "[\\s|\\w|\\W|\\S]+Documentation of project [^\\s]+ ([^\\.]+)\\.[\\s|\\w|\\W|\\S]+" << true
        << "00:01:02";
}

void TestRegex::replace()
{
    QFETCH(QString, text);
    QFETCH(QString, replacement);
    QFETCH(QString, pattern);
    QFETCH(bool, global);
    QTEST(RegexReplace(text, replacement, pattern, true, global), "result");
}

QTEST_GUILESS_MAIN(TestRegex)
#include "tst_regex.moc"
