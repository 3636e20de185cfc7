// Text from elsewhere in the single-line boxes: pasted line breaks never reach the job file, text of
// any length survives Load and Save, and a value that still holds a line break is refused whole.
#include "support/differences.h"
#include "support/filebytes.h"
#include "app/mainform.h"
#include "jobfile/jobfilewriter.h"
#include "jobfile/savejobcommand.h"
#include "support/mainwindowharness.h"
#include "support/modaldriver.h"
#include "support/recordingprompter.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace {
// Pastes text holding line breaks into each single-line box of the main window and the database
// dialog, saves, and checks the job file's lines. It also loads, edits and saves values of 100000
// characters. Finally it checks that a line break reaching the job by another route makes Save or
// Run refuse with one error and leave the old file as it was. The Fixture shows the window with
// the program folder as working folder, so Save writes where Load looks; kOldBytes is the job file
// those refusals must leave byte for byte.
const QByteArray kOldBytes = "#old job file\r\n[ProjectName] = Shop\r\n";

// The program folder is the working folder, so Save writes what Load lists.
struct Fixture : MainWindowHarness {
    // The watch plays no part here.
    Fixture()
        : MainWindowHarness({.working = WorkingFolder::ProgramFolder, .watchFirstIntervalMs = 60000, .show = true})
    {
    }

    // Names a file in the program folder, where both Save and Load work.
    QString path(const QString& name) const { return folders().programFile(name); }
    QByteArrayList savedLines(const QString& name) const
    {
        // The file is split at LF, so each line keeps its CR for checkWellFormed; the empty piece
        // after the final LF is dropped, as in a\r\nb\r\n giving a\r and b\r.
        QByteArrayList lines = readBytes(path(name)).split('\n');
        if (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        return lines;
    }
    // The database dialog of Add New or Edit Selected, driven by act.
    void withDatabaseDialog(bool edit, const std::function<void(QDialog*)>& act)
    {
        const ModalOutcome outcome = driveModal([&] { edit ? form().EditDatabase() : form().AddDatabase(); }, act);
        // The dialog must have appeared and been closed by act.
        QVERIFY(outcome.shown && !outcome.leftOpen);
    }
};

void paste(QLineEdit* box, const QString& text)
{
    // The paste goes through the clipboard and Ctrl+V, so the box's own paste handling runs rather
    // than setText.
    QApplication::clipboard()->setText(text);
    box->setFocus();
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
}

// Every line of a job file ends in CR LF, holds no other CR, and sets a key at most once.
void checkWellFormed(const QByteArrayList& lines)
{
    QSet<QByteArray> keys;
    for (const QByteArray& line : lines) {
        QVERIFY2(line.endsWith('\r') && line.count('\r') == 1, line.constData());
        if (line.startsWith('[')) {
            // The key runs up to and including the first ]: [ProjectName] = Shop gives
            // [ProjectName]; lines not starting with [, such as # comments, are not keys.
            const QByteArray key = line.left(line.indexOf(']') + 1);
            QVERIFY2(!keys.contains(key), key.constData());
            keys.insert(key);
        }
    }
}
} // namespace

class TestPastedText : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void pasteThenSave_data();
    void pasteThenSave();
    void longValuesSurviveLoadAndSave();
    void valueWithLineBreakIsRefused_data();
    void valueWithLineBreakIsRefused();
    void runRefusesAFolderWithALineBreak();
};

void TestPastedText::pasteThenSave_data()
{
    QTest::addColumn<QString>("box");       // the text box's objectName
    QTest::addColumn<QString>("before");    // its text before the paste
    QTest::addColumn<int>("cursor");        // where the paste goes; -1 at the end
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("shown");     // the box's text after the paste
    QTest::addColumn<QByteArrayList>("lines"); // lines the job file holds (without CR)

    QTest::newRow("project name, CR LF") << "TextProjectName" << "" << -1 << "Shop\r\n" << "Shop"
                                         << QByteArrayList{"[ProjectName] = Shop"};
    QTest::newRow("root folder, CR LF") << "TextProjectRootFolderName" << "" << -1 << "C:\\work\r\n" << "C:\\work"
                                        << QByteArrayList{"[ProjectRootFolderName] = C:\\work"};
    // A setting pasted after a line break joins the value instead of becoming a line of its own.
    QTest::newRow("output folder, a second setting pasted after LF")
        << "TextOutputFolder" << "" << -1 << "/srv/out\n[InputFolder] = /elsewhere\n"
        << "/srv/out[InputFolder] = /elsewhere" << QByteArrayList{"[OutputFolder] = /srv/out[InputFolder] = /elsewhere"};
    // Cursor 0 puts the paste before the existing text, and the CR LF inside the paste is dropped,
    // giving \.tmp$|\.bak$.
    QTest::newRow("ignore string, pasted in the middle") << "TextMustNotHave" << "\\.bak$" << 0 << "\\.tmp$|\r\n"
                                                         << "\\.tmp$|\\.bak$" << QByteArrayList{"[MustNotHave] = \\.tmp$|\\.bak$"};
    // Lone CR, U+2028, U+2029, U+0085, vertical tab and form feed are all removed; the literal is
    // split after \x0B so the f is not read as part of that hex escape.
    QTest::newRow("ignore string, lone CRs and Unicode breaks")
        << "TextMustNotHave" << "" << -1 << QStringLiteral("a\rb\u2028c\u2029d\u0085e\x0B" "f\x0Cg") << "abcdefg"
        << QByteArrayList{"[MustNotHave] = abcdefg"};
    QTest::newRow("HTML Help program, CR LF") << "TextHTMLHelpProg" << "" << -1 << "C:\\hhc.exe\r\n" << "C:\\hhc.exe"
                                              << QByteArrayList{"[HTMLHelpProg] = C:\\hhc.exe"};
    QTest::newRow("database name, CR LF") << "TextDatabaseName" << "" << -1 << "Orders\r\n" << "Orders"
                                          << QByteArrayList{"[Database] = Orders"};
    QTest::newRow("connection string, a second setting pasted after CR LF")
        << "TextConnectionString" << "" << -1 << "Server=s\r\n[OutputFolder] = /elsewhere"
        << "Server=s[OutputFolder] = /elsewhere" << QByteArrayList{"[DSN] = Server=s[OutputFolder] = /elsewhere"};
}

void TestPastedText::pasteThenSave()
{
    QFETCH(QString, box);
    QFETCH(QString, before);
    QFETCH(int, cursor);
    QFETCH(QString, pasted);
    QFETCH(QString, shown);
    QFETCH(QByteArrayList, lines);
    Fixture f;
    f->ui().TextProjectName->setText(QStringLiteral("Shop"));
    f->ui().CheckHTMLHelpOutput->click(); // so the HTML Help program is written
    auto pasteInto = [&](QLineEdit* edit) {
        QVERIFY2(edit, qPrintable(box));
        edit->setText(before);
        if (cursor >= 0)
            edit->setCursorPosition(cursor);
        paste(edit, pasted);
        QCOMPARE(edit->text(), shown);
    };
    // Database boxes live in the dialog that Add New opens; when the paste goes into another box
    // the name is filled in as Orders, and the dialog's Add button stores the database.
    if (box.startsWith(QLatin1String("TextDatabase")) || box == QLatin1String("TextConnectionString")) {
        f.withDatabaseDialog(false, [&](QDialog* dialog) {
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("TextDatabaseName"));
            if (box != QLatin1String("TextDatabaseName"))
                name->setText(QStringLiteral("Orders"));
            pasteInto(dialog->findChild<QLineEdit*>(box));
            dialog->findChild<QPushButton*>(QStringLiteral("CommandAdd"))->click();
        });
    } else {
        pasteInto(f->findChild<QLineEdit*>(box));
    }
    f->ui().MenuSave->trigger();

    COMPARE_LISTS(f.prompter.errors, QStringList{});
    const QByteArrayList saved = f.savedLines(QStringLiteral("Shop.ini"));
    checkWellFormed(saved);
    for (const QByteArray& line : lines)
        QVERIFY2(saved.contains(line + '\r'), line.constData());
    // Save leaves Shop.ini as the only file in the program folder, with no stray temporary file.
    QCOMPARE(QDir(f.folders().program()).entryList(QDir::Files), QStringList{QStringLiteral("Shop.ini")});
}

void TestPastedText::longValuesSurviveLoadAndSave()
{
    Fixture f;
    QString ignore;
    // Pieces such as \.x0$| and \.x1$| are appended until there are at least 100000 characters,
    // then cut to exactly that many.
    for (int i = 0; ignore.size() < 100000; ++i)
        ignore += QStringLiteral("\\.x%1$|").arg(i);
    ignore.truncate(100000);
    // Server=s; is 9 characters, so the connection string is exactly 100000 long.
    const QString connection = QStringLiteral("Server=s;") + QString(100000 - 9, QLatin1Char('k'));
    writeBytes(f.path(QStringLiteral("long.ini")), "[ProjectName] = Long\r\n[MustNotHave] = " + ignore.toLatin1()
                                                       + "\r\n[Database] = Big\r\n[DSN] = " + connection.toLatin1()
                                                       + "\r\n");
    const ModalOutcome outcome = driveModal([&] { f->LoadJob(); }, [](QDialog* dialog) {
        auto* list = dialog->findChild<QListWidget*>(QStringLiteral("ListProjects"));
        // The load dialog lists the job by its name without .ini, so long is matched exactly.
        list->setCurrentItem(list->findItems(QStringLiteral("long"), Qt::MatchExactly).value(0));
        dialog->findChild<QPushButton*>(QStringLiteral("CommandOK"))->click();
    });
    QVERIFY(outcome.shown && !outcome.leftOpen);
    QCOMPARE(f->ui().TextMustNotHave->text().size(), 100000);

    // The connection string passes through the database dialog's box on Edit Selected, then Update.
    f->ui().ListDatabases->setCurrentRow(0);
    f.withDatabaseDialog(true, [](QDialog* dialog) {
        QCOMPARE(dialog->findChild<QLineEdit*>(QStringLiteral("TextConnectionString"))->text().size(), 100000);
        dialog->findChild<QPushButton*>(QStringLiteral("CommandAdd"))->click();
    });
    // end(false) moves the cursor to the end without selecting, so the typed z is appended rather
    // than replacing the text.
    f->ui().TextMustNotHave->end(false);
    QTest::keyClick(f->ui().TextMustNotHave, Qt::Key_Z); // and one more typed character
    // long.ini already exists, so Save asks whether to replace it, and the prompter answers yes.
    f.prompter.answer = true;
    f->SaveJob();

    const QByteArrayList saved = f.savedLines(QStringLiteral("long.ini")); // the loaded file, replaced
    QVERIFY(saved.contains("[MustNotHave] = " + ignore.toLatin1() + "z\r"));
    QVERIFY(saved.contains("[DSN] = " + connection.toLatin1() + '\r'));
}

void TestPastedText::valueWithLineBreakIsRefused_data()
{
    // Values that reach the job without passing a single-line box: folders picked or read from a
    // file, databases, texts set by other code.
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("named"); // how the message names the setting
    // The message quotes the value for lists and databases, with each line break shown as the
    // arrow U+21B5; for the connection string it names the database instead, and single folder
    // fields name only the setting.
    QTest::newRow("input folder") << "InputFolder" << "/srv/a\nb" << "\"InputFolder\" (\"/srv/a\u21B5b\")";
    QTest::newRow("component folder") << "ComponentPath" << "C:\\lib\r" << "\"ComponentPath\" (\"C:\\lib\u21B5\")";
    QTest::newRow("output folder") << "OutputFolder" << "/srv/out\r\n" << "\"OutputFolder\"";
    QTest::newRow("root folder") << "ProjectRootFolderName" << "Web\u2028" << "\"ProjectRootFolderName\"";
    QTest::newRow("database name") << "Database" << "Orders\n" << "\"Database\" (\"Orders\u21B5\")";
    QTest::newRow("connection string") << "DSN" << "Server=s\r\n[OutputFolder] = x" << "\"DSN\" (\"Orders\")";
}

void TestPastedText::valueWithLineBreakIsRefused()
{
    QFETCH(QString, setting);
    QFETCH(QString, value);
    QFETCH(QString, named);
    const TestFolders folders(WorkingFolder::ProgramFolder, QString());
    writeBytes(folders.programFile(QStringLiteral("Shop.ini")), kOldBytes);
    JobSettings job;
    // A bare JobSettings, reset and named Shop, gets the one offending value below by whichever
    // route that setting takes.
    job.ResetJob();
    job.setText(Field::ProjectName, QStringLiteral("Shop"));
    if (setting == QLatin1String("InputFolder") || setting == QLatin1String("ComponentPath"))
        job.setList(setting == QLatin1String("InputFolder") ? Field::InputFolder : Field::ComponentPath, {value});
    else if (setting == QLatin1String("Database"))
        job.databases().AddDatabase(value, QStringLiteral("SQL Server"), QStringLiteral("Server=."));
    else if (setting == QLatin1String("DSN"))
        job.databases().AddDatabase(QStringLiteral("Orders"), QStringLiteral("SQL Server"), value);
    else
        job.setText(setting == QLatin1String("OutputFolder") ? Field::OutputFolder : Field::ProjectRootFolderName, value);
    RecordingPrompter prompter;

    // Saved with no parent window, default initialise settings and the Windows-1252 code page;
    // only the prompter records what the user would see.
    const bool saved = saveJobCommand(nullptr, job, InitialiseSettings(), CodePage::windows(1252), prompter);
    QVERIFY(!saved);
    COMPARE_LISTS(prompter.questions, QStringList{}); // refused before the overwrite question
    QCOMPARE(prompter.errorTitles, QStringList{QStringLiteral("Varnel")});
    QCOMPARE(prompter.errors.first(), QStringLiteral("The setting ") + named
                                          + QStringLiteral(" holds a line break, and every setting of a job file must "
                                                           "stay on one line. The job was not saved; the job file was "
                                                           "left as it was."));
    // The refusal leaves the old file byte for byte and adds no other file, hidden ones included.
    QCOMPARE(readBytes(folders.programFile(QStringLiteral("Shop.ini"))), kOldBytes);
    QCOMPARE(QDir(folders.program()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Shop.ini")});
}

void TestPastedText::runRefusesAFolderWithALineBreak()
{
    Fixture f;
    writeBytes(f.path(QStringLiteral("Shop.ini")), kOldBytes);
    f->ui().TextProjectName->setText(QStringLiteral("Shop"));
    // The folder is appended to the job directly, bypassing the box that would strip its line
    // break.
    f->job().appendToList(Field::InputFolder, QStringLiteral("/srv/a\r\nb"));
    f->RunJob();
    COMPARE_LISTS(f.prompter.questions, QStringList{}); // not even the run question
    QCOMPARE(f.prompter.errors.size(), 1);
    // No console run was started and the old job file is untouched.
    QVERIFY(f.console.started.isEmpty());
    QCOMPARE(readBytes(f.path(QStringLiteral("Shop.ini"))), kOldBytes);
}

QTEST_MAIN(TestPastedText)
#include "tst_pastedtext.moc"
