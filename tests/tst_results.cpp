// View Log, View Output, Documentation, About and Check for Updates as the user meets them in the
// main window: the dialogs' layout and texts, and the exact paths and addresses handed over.
#include "app/application.h"
#include "app/mainform.h"
#include "platform/opentarget.h"
#include "links/aboutdialog.h"
#include "logview/widgets/logviewerdialog.h"
#include "logview/widgets/textview/logtextview.h"
#include "support/captionfit.h"
#include "support/differences.h"
#include "support/filebytes.h"
#include "support/layoutcheck.h"
#include "support/mainwindowharness.h"
#include "support/modaldriver.h"
#include "support/recordingshell.h"
#include "support/testpaths.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// Each test gets a fresh, shown main window built in init over the shared temporary folder and the
// recording fakes. What the window hands to the shell and the help viewer can then be read back
// from their opened lists.
class TestResults : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void viewLogLayout();
    void viewLogShowsTheJobsLog();
    void viewLogMenuWorksWithoutALog();
    void statusLabelStaysOneLine_data();
    void statusLabelStaysOneLine();
    void viewLogClosesOnlyByClose();
    void layoutHolds();

    void aboutTexts();
    void aboutLinkOpensProductPage();
    void aboutCloses_data();
    void aboutCloses();

    void viewOutput_data();
    void viewOutput();
    void documentationOpensHelpFile();
    void checkForUpdatesOpensUpgradePage();
    void openTargets_data();
    void openTargets();
    void helpFileHoldsEveryPage();
    void guideNamesFieldsAsTheWindowDoes();
    void guideListsEachCommandsShortcut();

private:
    // Valid only between init and cleanup, because window_ is built in init and reset in cleanup.
    MainFormUi& ui() { return window_->ui(); }
    void writeLog(const QByteArray& bytes);

    // Lives as long as the test object, so a WebShop.log written by writeLog stays for the later
    // tests. It serves as the program folder and, through writeLog, as the output folder.
    QTemporaryDir folder_;
    RecordingPrompter prompter_;
    RecordingShell shell_;
    RecordingHelpViewer help_;
    std::unique_ptr<MainWindowHarness> window_;
};

void TestResults::initTestCase()
{
    // Applied once before any test, so every window and dialog created later is built under the
    // same look.
    applyVarnelLook(*qApp);
}

void TestResults::init()
{
    // The fakes outlive each test, so their lists are emptied here. Counts such as opened.size()
    // == 1 then see only this test's calls.
    shell_.opened.clear();
    help_.opened.clear();
    window_ = std::make_unique<MainWindowHarness>(
        HarnessSetup{.programFolder = folder_.path(), .prompter = &prompter_, .shell = &shell_, .help = &help_, .show = true});
}

void TestResults::cleanup()
{
    // Destroying the harness here makes the next init start from a window with no edits left over.
    window_.reset();
}

// The file is written before the fields point at it and RefreshControls runs, so the enabled
// states computed there find the log.
void TestResults::writeLog(const QByteArray& bytes)
{
    QFile file(folder_.filePath(QStringLiteral("WebShop.log")));
    // QVERIFY returns only from this helper, and the failure is still recorded for the calling
    // test.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    ui().TextOutputFolder->setText(folder_.path());
    ui().TextProjectName->setText(QStringLiteral("WebShop"));
    window_->form().RefreshControls();
}

void TestResults::viewLogLayout()
{
    // none.log does not exist. The dialog is built directly, without the window's command, to
    // check its fixed layout.
    LogViewerDialog dialog(folder_.filePath(QStringLiteral("none.log")), CodePage(), &window_->form());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(dialog.objectName(), QStringLiteral("frmViewLog"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("View Log File"));
    // Equal minimum and maximum sizes mean the dialog cannot be resized.
    QCOMPARE(dialog.minimumSize(), dialog.maximumSize());
    QVERIFY(!(dialog.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    QVERIFY(dialog.windowFlags() & Qt::WindowCloseButtonHint);
    QCOMPARE(dialog.findChild<QGroupBox*>(QStringLiteral("Frame1"))->title(), QStringLiteral("Log File Contents"));
    QCOMPARE(dialog.findChild<QGroupBox*>(QStringLiteral("Frame2"))->title(), QStringLiteral("Log File Status"));
    auto* view = dialog.findChild<LogTextView*>(QStringLiteral("txtLogFileContent"));
    QCOMPARE(view->parentWidget()->objectName(), QStringLiteral("Frame1"));
    QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("lblLogFileStatus"))->parentWidget()->objectName(),
             QStringLiteral("Frame2"));
    auto* close = dialog.findChild<QPushButton*>(QStringLiteral("btnClose"));
    // Close has the focus on opening, and one Tab moves it to the text view, so Close comes right
    // before the view in the tab order.
    QCOMPARE(dialog.focusWidget(), close);
    QTest::keyClick(close, Qt::Key_Tab);
    QCOMPARE(dialog.focusWidget(), view);
}

void TestResults::viewLogShowsTheJobsLog()
{
    // The CR LF breaks are shown as LF only. The status comes from the "Documentation of project
    // <name> <time>." line: time 00:04:17, completed Yes.
    writeLog("Varnel 10.2\r\nDocumentation of project WebShop 00:04:17.\r\nDone\r\n");
    // driveModal runs the first lambda to open the modal dialog and the second while it is open.
    // The outcome reports whether a dialog was shown and whether it was left open.
    const ModalOutcome outcome = driveModal([&] { ui().CommandViewLog->click(); }, [](QDialog* dialog) {
        QCOMPARE(dialog->objectName(), QStringLiteral("frmViewLog"));
        const auto* view = dialog->findChild<LogTextView*>(QStringLiteral("txtLogFileContent"));
        QCOMPARE(view->toPlainText(), QStringLiteral("Varnel 10.2\nDocumentation of project WebShop 00:04:17.\nDone\n"));
        QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("lblLogFileStatus"))->text(),
                 QStringLiteral("Time Taken: 00:04:17       Documentation Completed?: Yes"));
        // Clicking Close must end the modal loop, which leftOpen confirms below.
        dialog->findChild<QPushButton*>(QStringLiteral("btnClose"))->click();
    });
    QVERIFY(outcome.shown);
    QVERIFY(!outcome.leftOpen);
}

void TestResults::viewLogMenuWorksWithoutALog()
{
    // NoSuchJob.log never exists in the folder, so RefreshControls disables the button while the
    // menu item stays usable.
    ui().TextOutputFolder->setText(folder_.path());
    ui().TextProjectName->setText(QStringLiteral("NoSuchJob"));
    window_->form().RefreshControls();
    QVERIFY(!ui().CommandViewLog->isEnabled());
    const ModalOutcome outcome = driveModal([&] { ui().MenuViewLog->trigger(); }, [](QDialog* dialog) {
        const auto* view = dialog->findChild<LogTextView*>(QStringLiteral("txtLogFileContent"));
        QCOMPARE(view->toPlainText(), QStringLiteral("<unable to read contents of log file>"));
        QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("lblLogFileStatus"))->text(),
                 QStringLiteral("Unable to open log file."));
        // Closing the window itself, rather than pressing Close, must also end the modal loop.
        dialog->close();
    });
    QVERIFY(outcome.shown);
    QVERIFY(!outcome.leftOpen);
}

void TestResults::statusLabelStaysOneLine_data()
{
    QTest::addColumn<QByteArray>("log");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("shown");

    // The raw status keeps the CR LF that the time text spans, while the label shows the break as
    // a single space: "took 3\r\nminutes" becomes "took 3 minutes".
    QTest::newRow("time over a line break")
        << QByteArray("Start\r\nDocumentation of project W took 3\r\nminutes.\r\n")
        << QStringLiteral("Time Taken: took 3\r\nminutes       Documentation Completed?: Yes")
        << QStringLiteral("Time Taken: took 3 minutes       Documentation Completed?: Yes");
    // 5000 copies of "step " make a 25000-character time text. Its row leaves status empty, so
    // only the label's shape is checked.
    QByteArray longTime = "Start\nDocumentation of project W ";
    for (int i = 0; i < 5000; ++i)
        longTime += "step ";
    QTest::newRow("time text longer than the line") << longTime + ".\n" << QString() << QString();
}

void TestResults::statusLabelStaysOneLine()
{
    QFETCH(QByteArray, log);
    QFETCH(QString, status);
    QFETCH(QString, shown);
    writeLog(log);
    LogViewerDialog dialog(window_->form().logFilePath(), CodePage(), &window_->form());
    const auto* label = dialog.findChild<QLabel*>(QStringLiteral("lblLogFileStatus"));
    // Exact texts are compared only where the row gives them.
    if (!status.isEmpty()) {
        QCOMPARE(dialog.status(), status);
        QCOMPARE(label->text(), shown);
    }
    QVERIFY(!label->text().contains(QLatin1Char('\n')));
    QVERIFY(label->text().startsWith(QStringLiteral("Time Taken: ")));
    QVERIFY(label->text().endsWith(QStringLiteral("Documentation Completed?: Yes")));
    // Even the long row must fit its frame, so no caption in the status frame may be cut off.
    COMPARE_LISTS(captionsThatDoNotFit(label->parentWidget()), QStringList{});
}

void TestResults::viewLogClosesOnlyByClose()
{
    writeLog("Start\r\n");
    const ModalOutcome outcome = driveModal([&] { ui().MenuViewLog->trigger(); }, [](QDialog* dialog) {
        // Escape must not close this dialog.
        QTest::keyClick(dialog, Qt::Key_Escape);
        QVERIFY(dialog->isVisible());
        // Close is not the default button: Enter in the text box breaks the line.
        auto* view = dialog->findChild<LogTextView*>(QStringLiteral("txtLogFileContent"));
        // From Close, which holds the focus at first, one Tab reaches the text view.
        QTest::keyClick(dialog->focusWidget(), Qt::Key_Tab);
        QCOMPARE(dialog->focusWidget(), view);
        QTest::keyClick(view, Qt::Key_End);
        // Return after End inserts a break after "Start\n", giving "Start\n\n", and the dialog
        // stays open.
        QTest::keyClick(view, Qt::Key_Return);
        QVERIFY(dialog->isVisible());
        QCOMPARE(view->toPlainText(), QStringLiteral("Start\n\n"));
        // Space on the Close button presses it, which hides the dialog.
        QTest::keyClick(dialog->findChild<QPushButton*>(QStringLiteral("btnClose")), Qt::Key_Space);
        QVERIFY(!dialog->isVisible());
    });
    QVERIFY(outcome.shown);
    QVERIFY(!outcome.leftOpen);
}

// The places themselves are the dialogs' tables in twips; what they must give is checked here.
void TestResults::layoutHolds()
{
    // Both dialogs are built directly, and each is shown so its widgets have real sizes before the
    // fit and layout checks.
    LogViewerDialog viewer(folder_.filePath(QStringLiteral("none.log")), CodePage(), &window_->form());
    AboutDialog about(window_->form().appInfo(), shell_, &window_->form());
    for (QDialog* dialog : std::initializer_list<QDialog*>{&viewer, &about}) {
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        // The messages from both checks are joined so a failure names every problem at once.
        const QStringList problems = captionsThatDoNotFit(dialog) + layoutProblems(dialog);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QStringLiteral("; "))));
        dialog->close();
    }
}

void TestResults::aboutTexts()
{
    AboutDialog about(window_->form().appInfo(), shell_, &window_->form());
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    // Reads the text of the label with the given object name.
    const auto text = [&](const char* name) { return about.findChild<QLabel*>(QLatin1String(name))->text(); };
    QCOMPARE(about.objectName(), QStringLiteral("frmAbout"));
    QCOMPARE(about.windowTitle(), QStringLiteral("About Varnel"));
    QCOMPARE(text("lblTitle"), QStringLiteral("Varnel"));
    QCOMPARE(text("lblVersion"), QStringLiteral("10.2"));
    QCOMPARE(text("lblDescription"), window_->form().appInfo().AppDescription);
    QCOMPARE(text("Label1"), QStringLiteral("https://www.example.com/w/Products.Varnel.asp"));
    const QLabel* link = about.findChild<QLabel*>(QStringLiteral("Label1"));
    // The link is drawn in pure blue without an underline.
    QCOMPARE(link->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    QVERIFY(!link->font().underline());
    QVERIFY(!about.findChild<QLabel*>(QStringLiteral("picIcon"))->pixmap().isNull());
    auto* ok = about.findChild<QPushButton*>(QStringLiteral("cmdOK"));
    // OK is the default button and holds the focus, which aboutCloses relies on for Enter, Return
    // and Space.
    QVERIFY(ok->isDefault());
    QCOMPARE(about.focusWidget(), ok);
}

void TestResults::aboutLinkOpensProductPage()
{
    const ModalOutcome outcome = driveModal([&] { ui().MenuAbout->trigger(); }, [&](QDialog* dialog) {
        // A click on the link label hands exactly one document to the shell: the product address
        // with a query naming the caller. Its owner is the About dialog, not the main window, and
        // the dialog stays open.
        QTest::mouseClick(dialog->findChild<QLabel*>(QStringLiteral("Label1")), Qt::LeftButton);
        QCOMPARE(shell_.opened.size(), 1);
        QCOMPARE(shell_.opened[0].document,
                 QStringLiteral("https://www.example.com/w/Products.Varnel.asp?FROM=Varnel10.2AboutBox"));
        QCOMPARE(shell_.opened[0].owner.data(), dialog);
        QVERIFY(dialog->isVisible());
        // accept() ends the modal loop after the checks.
        dialog->accept();
    });
    QVERIFY(outcome.shown);
}

void TestResults::aboutCloses_data()
{
    QTest::addColumn<int>("key");
    // Enter and Return press the default OK button, and Escape rejects the dialog. Space presses
    // OK because it has the focus, since each key goes to the focus widget.
    QTest::newRow("Enter") << int(Qt::Key_Enter);
    QTest::newRow("Return") << int(Qt::Key_Return);
    QTest::newRow("Esc") << int(Qt::Key_Escape);
    QTest::newRow("Space on OK") << int(Qt::Key_Space);
}

void TestResults::aboutCloses()
{
    QFETCH(int, key);
    const ModalOutcome outcome = driveModal([&] { ui().MenuAbout->trigger(); }, [&](QDialog* dialog) {
        QTest::keyClick(dialog->focusWidget(), Qt::Key(key));
    });
    QVERIFY(outcome.shown);
    QVERIFY(!outcome.leftOpen);
    // None of these keys may open the link.
    QVERIFY(shell_.opened.isEmpty());
}

void TestResults::viewOutput_data()
{
    // A page under "%W" lies in the working folder, which the test makes a folder of its own.
    QTest::addColumn<QString>("outputFolder");
    QTest::addColumn<QString>("page");
    // An empty output folder puts the page at the root: the empty folder plus "/Default.htm".
    QTest::newRow("empty") << QString() << QStringLiteral("/Default.htm");
    QTest::newRow("absolute") << QStringLiteral("/srv/docs") << QStringLiteral("/srv/docs/Default.htm");
    QTest::newRow("relative") << QStringLiteral("out") << QStringLiteral("%W/out/Default.htm");
    QTest::newRow("relative, space and #") << QStringLiteral("docs #1/web") << QStringLiteral("%W/docs #1/web/Default.htm");
    // Not a drive here: View Log looks for its log under the working folder too.
    QTest::newRow("Windows folder on POSIX") << QStringLiteral("C:\\Docs\\Web Shop")
                                             << QStringLiteral("%W/C:\\Docs\\Web Shop/Default.htm");
}

void TestResults::viewOutput()
{
    QFETCH(QString, outputFolder);
    QFETCH(QString, page);
    // Each row runs in its own temporary working folder. The scope guard puts the old folder back
    // even when a QCOMPARE returns early.
    QTemporaryDir working;
    const QString before = QDir::currentPath();
    QVERIFY(QDir::setCurrent(working.path()));
    const auto restore = qScopeGuard([&before] { QDir::setCurrent(before); });
    // Rows marked with %W are the relative ones. The marker becomes the working folder's absolute
    // path, so "%W/out/Default.htm" turns into "<working>/out/Default.htm".
    const bool relative = page.startsWith(QLatin1String("%W"));
    page.replace(QStringLiteral("%W"), QDir::currentPath());
    if (relative) // View Log and the enabled states see the log where View Output sees its page
        writeBytes(working.path() + QLatin1Char('/') + outputFolder + QStringLiteral("/WebShop.log"));
    ui().TextOutputFolder->setText(outputFolder);
    ui().TextProjectName->setText(QStringLiteral("WebShop"));
    window_->form().RefreshControls();
    // View Log is enabled exactly for the relative rows, where the log was written.
    QCOMPARE(ui().CommandViewLog->isEnabled(), relative);
    // The button opens the page once. The menu opens it a second time with the project name
    // cleared and the button disabled, so two calls are recorded.
    ui().CommandViewOutput->click();
    // The menu also works while the button is disabled.
    ui().TextProjectName->setText(QString());
    window_->form().RefreshControls();
    QVERIFY(!ui().CommandViewOutput->isEnabled());
    ui().MenuViewOutput->trigger();
    // Both calls must carry the same page and have the main window as owner.
    QCOMPARE(shell_.opened.size(), 2);
    for (const OpenedDocument& opened : shell_.opened) {
        QCOMPARE(opened.document, page);
        QCOMPARE(opened.owner.data(), &window_->form());
        // The opener gets the page's whole path, never "out/Default.htm".
        QCOMPARE(openTargetFor(opened.document), page);
    }
}

void TestResults::documentationOpensHelpFile()
{
    // Documentation goes to the help viewer, not the shell. The document is the compiled help file
    // in the program folder, joined with the native separator.
    ui().MenuDocumentation->trigger();
    QCOMPARE(help_.opened.size(), 1);
    QCOMPARE(help_.opened[0].document, folder_.path() + QDir::separator() + QStringLiteral("Varnel.chm"));
    QCOMPARE(help_.opened[0].owner.data(), &window_->form());
    QVERIFY(shell_.opened.isEmpty());
}

void TestResults::checkForUpdatesOpensUpgradePage()
{
    // The upgrade address carries the program's code and version in its query, and the main window
    // is the owner.
    ui().MenuUpdateCheck->trigger();
    QCOMPARE(shell_.opened.size(), 1);
    QCOMPARE(shell_.opened[0].document,
             QStringLiteral("https://www.example.com/w/Upgrades.asp?Code=Varnel&Version=10.2"));
    QCOMPARE(shell_.opened[0].owner.data(), &window_->form());
}

void TestResults::openTargets_data()
{
    // "%W/": the working folder.
    QTest::addColumn<QString>("document");
    QTest::addColumn<QString>("target");
    QTest::newRow("web page") << QStringLiteral("https://www.example.com/a.asp?FROM=x")
                              << QStringLiteral("https://www.example.com/a.asp?FROM=x");
    QTest::newRow("mail address") << QStringLiteral("mailto:a@example.com") << QStringLiteral("mailto:a@example.com");
    QTest::newRow("local page") << QStringLiteral("/srv/docs #1/Default.htm") << QStringLiteral("/srv/docs #1/Default.htm");
    // A drive letter is no address scheme: on Linux a folder named "C:" in the working folder.
    QTest::newRow("drive letter") << QStringLiteral("C:/Docs/Default.htm") << QStringLiteral("%W/C:/Docs/Default.htm");
    QTest::newRow("empty output folder's page") << QStringLiteral("/Default.htm") << QStringLiteral("/Default.htm");
    // Neither the space nor the "#" may end the path: a relative file stays one file.
    QTest::newRow("relative") << QStringLiteral("docs #1/Default.htm") << QStringLiteral("%W/docs #1/Default.htm");
}

void TestResults::openTargets()
{
    QFETCH(QString, document);
    QFETCH(QString, target);
    // The %W marker is replaced with the current working folder before comparing.
    QCOMPARE(openTargetFor(document), QString(target).replace(QStringLiteral("%W"), QDir::currentPath()));
}

void TestResults::helpFileHoldsEveryPage()
{
    // The compiled help must exist in the build folder and begin with the "ITSF" signature.
    QFile chm(buildFolder() + QStringLiteral("/help/Varnel.chm"));
    QVERIFY2(chm.open(QIODevice::ReadOnly), "the build compiles help/ into Varnel.chm");
    const QByteArray bytes = chm.readAll();
    QVERIFY(bytes.startsWith("ITSF"));
    QFile project(sourceFolder() + QStringLiteral("/help/Varnel.hhp"));
    QVERIFY(project.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = project.readAll().split('\n');
    // The header must be a line that is exactly "[FILES]". A line still ending in "\r" would not
    // match.
    const qsizetype files = lines.indexOf("[FILES]");
    QVERIFY(files >= 0);
    // Every non-empty line after the header, to the end of the file, must occur in the compiled
    // bytes preceded by "/".
    for (qsizetype i = files + 1; i < lines.size(); ++i) {
        const QByteArray page = lines[i].trimmed();
        if (!page.isEmpty())
            QVERIFY2(bytes.contains("/" + page), page.constData());
    }
}

namespace {
QString guidePage(const char* name)
{
    QFile page(sourceFolder() + QStringLiteral("/help/") + QLatin1String(name));
    // An unreadable page gives an empty string, which yields no matches.
    return page.open(QIODevice::ReadOnly) ? QString::fromUtf8(page.readAll()) : QString();
}

// Every match of `pattern`'s groups in `text`, the groups joined with "|".
QStringList matches(const QString& text, const QString& pattern)
{
    QStringList found;
    QRegularExpressionMatchIterator it = QRegularExpression(pattern).globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        // capturedTexts()[0] is the whole match, so mid(1) keeps only the groups. Each group is
        // simplified, so "Project\n  Name" becomes "Project Name".
        QStringList groups = match.capturedTexts().mid(1);
        for (QString& group : groups)
            group = group.simplified();
        found << groups.join(QLatin1Char('|'));
    }
    return found;
}
} // namespace

void TestResults::guideNamesFieldsAsTheWindowDoes()
{
    // These are the names the guide may use: label texts trimmed and without colons, button texts
    // and frame titles.
    QStringList captions;
    for (const QLabel* label : window_->form().findChildren<QLabel*>())
        captions << label->text().trimmed().remove(QLatin1Char(':'));
    for (const QAbstractButton* button : window_->form().findChildren<QAbstractButton*>())
        captions << button->text();
    for (const QGroupBox* frame : window_->form().findChildren<QGroupBox*>())
        captions << frame->title();
    const QString page = guidePage("fields.htm");
    const QStringList named = matches(page, QStringLiteral("<(?:dt|h2)>([^<]+)</(?:dt|h2)>"));
    // Requiring more than 20 names keeps a page or pattern that matches almost nothing from
    // passing trivially.
    QVERIFY(named.size() > 20);
    for (const QString& name : named)
        QVERIFY2(captions.contains(name), qPrintable(QStringLiteral("the window has no field \"%1\"").arg(name)));
}

void TestResults::guideListsEachCommandsShortcut()
{
    // Each row comes back as "command|shortcut". When the first cell lists several names separated
    // by ", ", the last one is the command, so "A, B" gives "B".
    const QStringList rows = matches(guidePage("commands.htm"), QStringLiteral("<tr><td>([^<]+)</td><td>([^<]*)</td>"));
    QStringList listed;
    for (const QString& row : rows)
        listed << row.section(QLatin1Char('|'), 0, 0).section(QStringLiteral(", "), -1);
    for (const QAction* action : window_->form().findChildren<QAction*>()) {
        if (action->objectName().isEmpty() || action->menu())
            continue; // the menus themselves, and Qt's own actions
        // listed and rows share indices, so the row found here also holds the shortcut.
        const qsizetype at = listed.indexOf(action->text());
        QVERIFY2(at >= 0, qPrintable(QStringLiteral("the guide lists no command \"%1\"").arg(action->text())));
        // An action with no shortcut must be listed as "none". Others are written in portable
        // text, such as "Ctrl+L".
        const QString shortcut = action->shortcut().isEmpty() ? QStringLiteral("none")
                                                              : action->shortcut().toString(QKeySequence::PortableText);
        // Taking the section from field 1 onward gives the shortcut cell.
        QCOMPARE(rows.at(at).section(QLatin1Char('|'), 1), shortcut);
    }
}

QTEST_MAIN(TestResults)
#include "tst_results.moc"
