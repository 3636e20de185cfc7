// Hostile job files: each is loaded through Load in the main window and through
// `varnel --print-job`. Neither may crash or hang, each reads what the file says, and the job file
// the user saved before stays as it was.
#include "support/differences.h"
#include "support/filebytes.h"
#include "support/mainwindowharness.h"
#include "support/modaldriver.h"
#include "support/testpaths.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <string_view>

using namespace std::literals;

namespace {
constexpr qsizetype kLongLine = 50 * 1024 * 1024;

QByteArray bytesOf(std::string_view text)
{
    return QByteArray(text.data(), qsizetype(text.size()));
}

QByteArray repeated(const QByteArray& piece, int times)
{
    QByteArray out;
    out.reserve(piece.size() * times);
    for (int i = 0; i < times; ++i)
        out += piece;
    return out;
}

QByteArray numberedItems(const char* prefix, int count, char separator)
{
    QByteArray out;
    for (int i = 0; i < count; ++i) {
        if (i)
            out += separator;
        out += prefix + QByteArray::number(i);
    }
    return out;
}

// The hostile files are made at test time: some are tens of megabytes.
QByteArray hostileBytes(const QString& kind)
{
    if (kind == QLatin1String("empty"))
        return {};
    if (kind == QLatin1String("garbage")) {
        QRandomGenerator random(7);
        QByteArray noise(1024 * 1024, Qt::Uninitialized);
        random.fillRange(reinterpret_cast<quint32*>(noise.data()), noise.size() / 4);
        return noise + "\r\n[ProjectName] = AfterGarbage\r\n";
    }
    if (kind == QLatin1String("nul")) {
        // A NUL before the bracket is not white space, so that line is no setting line.
        return bytesOf("\0\0\0\r\n\0[ProjectName] = Bad\r\n[ProjectName] = NulBytes\r\n[Database] = a\0b|c\r\n"sv);
    }
    if (kind == QLatin1String("long line"))
        return "[ProjectName] = Big\r\n[MustNotHave] = " + QByteArray(kLongLine, 'x');
    if (kind == QLatin1String("million lines")) {
        QByteArray out;
        for (int i = 0; i < 1000000; ++i)
            out += "[ProjectName] = Job" + QByteArray::number(i) + "\r\n";
        return out;
    }
    if (kind == QLatin1String("invalid utf-8"))
        return "[ProjectName] = Caf\xE9\r\n[InputFolder] = C:\\\xFF\xFE\r\n";
    if (kind == QLatin1String("cr only"))
        return "[ProjectName] = Cr\r[OutputFolder] = out\r[Database] = d\r";
    if (kind == QLatin1String("repeated key"))
        return "[ProjectName] = Big\r\n" + repeated("[InputFolder] = C:\\src\r\n", 100000);
    if (kind == QLatin1String("many databases"))
        return "[ProjectName] = Big\r\n[Database] = " + numberedItems("db", 100000, '|') + "\r\n[DatabaseTypes] = Access\r\n";
    qFatal("no hostile file of kind %s", qPrintable(kind));
}

QByteArray bigPrintedLine(const QString& kind)
{
    if (kind == QLatin1String("long line"))
        return "[MustNotHave] = " + QByteArray(kLongLine, 'x');
    if (kind == QLatin1String("repeated key"))
        return "[InputFolder] = " + repeated("C:\\src|", 100000).chopped(1);
    if (kind == QLatin1String("many databases"))
        return "[Database] = " + numberedItems("db", 100000, '|');
    return {};
}

QString varnelProgram()
{
    return buildFolder() + QStringLiteral("/src/app/varnel");
}
} // namespace

class TestHostile : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void hostileJobFile_data();
    void hostileJobFile();
};

void TestHostile::hostileJobFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("projectName"); // as the window shows it after Load
    QTest::addColumn<int>("inputFolders");
    QTest::addColumn<int>("databases");
    QTest::addColumn<QByteArray>("printedLine"); // a whole line of --print-job's output

    // No project name: Load shows the defaults, and --print-job refuses the file, as Run would.
    QTest::newRow("0-byte file") << "empty" << "" << 0 << 0 << QByteArray();
    QTest::newRow("binary garbage, then a setting") << "garbage" << "AfterGarbage" << 0 << 0
                                                    << QByteArray("[ProjectName] = AfterGarbage");
    QTest::newRow("NUL bytes") << "nul" << "NulBytes" << 0 << 2 << bytesOf("[Database] = a\0b|c"sv);
    QTest::newRow("50 MB single line") << "long line" << "Big" << 0 << 0 << QByteArray();
    QTest::newRow("1,000,000 lines") << "million lines" << "Job999999" << 0 << 0
                                     << QByteArray("[ProjectName] = Job999999");
    QTest::newRow("invalid UTF-8 read and written as Windows-1252") << "invalid utf-8" << QStringLiteral("Caf\u00E9") << 1 << 0
                                                        << QByteArray("[ProjectName] = Caf\xE9");
    // Only LF ends a line: the file is one line, all of it the project name's value, whose CRs the
    // reader drops, as the single-line name box would.
    QTest::newRow("CR-only line ends") << "cr only" << "Cr[OutputFolder]=out[Database]=d" << 0 << 0
                                       << QByteArray("[ProjectName] = Cr[OutputFolder]=out[Database]=d");
    QTest::newRow("a key repeated 100,000 times") << "repeated key" << "Big" << 100000 << 0 << QByteArray();
    QTest::newRow("Database line with 100,000 items") << "many databases" << "Big" << 0 << 100000 << QByteArray();
}

void TestHostile::hostileJobFile()
{
    QFETCH(QString, kind);
    QFETCH(QString, projectName);
    QFETCH(int, inputFolders);
    QFETCH(int, databases);
    QFETCH(QByteArray, printedLine);
    if (printedLine.isEmpty())
        printedLine = bigPrintedLine(kind);

    MainWindowHarness window({.working = WorkingFolder::ProgramFolder});
    const QString hostilePath = window.folders().programFile(QStringLiteral("hostile.ini"));
    const QString savedPath = window.folders().programFile(QStringLiteral("Saved.ini"));

    // The user's job, saved before the hostile file turns up.
    window.ui().TextProjectName->setText(QStringLiteral("Saved"));
    window.job().databases().AddDatabase(QStringLiteral("Shop"), QStringLiteral("SQL Server"), QStringLiteral("Server=."));
    window->SaveJob();
    const QByteArray saved = readBytes(savedPath);
    QVERIFY(saved.contains("[ProjectName] = Saved"));
    writeBytes(hostilePath, hostileBytes(kind));
    const QByteArray hostile = readBytes(hostilePath);

    // Load in the main window, as the user does it.
    const ModalOutcome outcome = driveModal([&] { window->LoadJob(); }, [](QDialog* dialog) {
        auto* list = dialog->findChild<QListWidget*>(QStringLiteral("ListProjects"));
        const QList<QListWidgetItem*> rows = list->findItems(QStringLiteral("hostile"), Qt::MatchExactly);
        QCOMPARE(rows.size(), 1);
        list->setCurrentItem(rows.first());
        dialog->findChild<QPushButton*>(QStringLiteral("CommandOK"))->click();
    });
    QVERIFY(outcome.shown);
    QVERIFY(!outcome.leftOpen);
    COMPARE_LISTS(window.prompter.errors, QStringList{});
    QCOMPARE(window.ui().TextProjectName->text(), projectName);
    QCOMPARE(window.job().text(Field::ProjectName), projectName);
    QCOMPARE(window.job().list(Field::InputFolder).size(), inputFolders);
    QCOMPARE(window.ui().ListInputFolders->count(), inputFolders);
    QCOMPARE(window.job().databases().entries().size(), databases);
    QCOMPARE(window.ui().ListDatabases->count(), databases);
    if (kind == QLatin1String("long line")) {
        // The text box holds the whole value.
        QCOMPARE(window.ui().TextMustNotHave->text().size(), kLongLine);
        QCOMPARE(window.job().text(Field::MustNotHave), QString(kLongLine, QLatin1Char('x')));
    }
    if (kind == QLatin1String("many databases")) {
        QCOMPARE(window.job().databases().entries().last().Name, QStringLiteral("db99999"));
        QCOMPARE(window.job().databases().entries().first().Type, QStringLiteral("Access"));
        QCOMPARE(window.job().databases().entries().last().Type, QString());
    }

    // The same file through the command line.
    QProcess varnel;
    varnel.start(varnelProgram(), {QStringLiteral("--print-job"), hostilePath});
    QVERIFY2(varnel.waitForFinished(240000), "varnel --print-job did not finish within 4 minutes");
    QCOMPARE(varnel.exitStatus(), QProcess::NormalExit);
    if (projectName.isEmpty()) {
        QCOMPARE(varnel.exitCode(), 2);
        QCOMPARE(varnel.readAllStandardOutput(), QByteArray());
        const QByteArray error = varnel.readAllStandardError();
        QVERIFY2(error.contains("holds no project name") && error.count('\n') == 1, error.constData());
    } else {
        QCOMPARE(varnel.exitCode(), 0);
        const QList<QByteArray> lines = varnel.readAllStandardOutput().split('\n');
        QVERIFY(lines.size() > 2);
        QVERIFY(lines.at(0).startsWith('#'));
        QVERIFY(lines.at(1).startsWith('#'));
        QVERIFY2(lines.contains(printedLine + '\r'), printedLine.left(80).constData());
    }

    // Nothing was written: the saved job and the hostile file are as they were, and nothing was added.
    QCOMPARE(readBytes(savedPath), saved);
    QVERIFY(readBytes(hostilePath) == hostile);
    QStringList files = QDir(window.folders().program()).entryList(QDir::Files | QDir::Hidden);
    files.sort();
    QCOMPARE(files, (QStringList{QStringLiteral("Saved.ini"), QStringLiteral("hostile.ini")}));
}

QTEST_MAIN(TestHostile)
#include "tst_hostile.moc"
