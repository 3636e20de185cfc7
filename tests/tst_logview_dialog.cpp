// View Log as the user meets it in the main window: the dialog's layout and texts, the job's log it
// shows, its one-line status and how it closes.
#include "app/application.h"
#include "app/mainform.h"
#include "logview/widgets/logviewerdialog.h"
#include "logview/widgets/textview/logtextview.h"
#include "support/captionfit.h"
#include "support/differences.h"
#include "support/layoutcheck.h"
#include "support/mainwindowharness.h"
#include "support/modaldriver.h"

#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// Drives the View Log dialog both directly and through the main window's View Log button and menu,
// checking what a user sees. Each test gets a fresh, shown main window harness from init, rooted
// in one temporary folder that outlives every test, and cleanup destroys it. writeLog puts a log
// named after the project into that folder and points the form's output folder and project name at
// it, so the form's log path leads there. Modal runs go through driveModal, whose second callback
// acts on the open dialog; each test then requires that the dialog was shown and not left open.
class TestLogViewDialog : public QObject {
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

private:
    // Shortcut to the harness's form widgets, usable only between init and cleanup, since window_
    // is empty outside them.
    MainFormUi& ui() { return window_->ui(); }
    void writeLog(const QByteArray& bytes);

    QTemporaryDir folder_;
    // Handed to every harness as its prompter; it lives in the test object, so it outlasts each
    // harness that refers to it.
    RecordingPrompter prompter_;
    std::unique_ptr<MainWindowHarness> window_;
};

void TestLogViewDialog::initTestCase()
{
    // Set once for the whole run, so every dialog in every test is laid out and measured in the
    // same look.
    applyVarnelLook(*qApp);
}

void TestLogViewDialog::init()
{
    // A new window for each test keeps one test's form state out of the next.
    window_ = std::make_unique<MainWindowHarness>(
        HarnessSetup{.programFolder = folder_.path(), .prompter = &prompter_, .show = true});
}

void TestLogViewDialog::cleanup()
{
    window_.reset();
}

void TestLogViewDialog::writeLog(const QByteArray& bytes)
{
    // The file name is the project name set below plus .log; the tests rely on the form finding
    // the log from those two fields.
    QFile file(folder_.filePath(QStringLiteral("WebShop.log")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    ui().TextOutputFolder->setText(folder_.path());
    ui().TextProjectName->setText(QStringLiteral("WebShop"));
    // Brings the form's controls up to date with the new fields; viewLogMenuWorksWithoutALog reads
    // the View Log button's enabled state right after the same call.
    window_->form().RefreshControls();
}

void TestLogViewDialog::viewLogLayout()
{
    // A file that does not exist, so the layout checks do not depend on a readable log.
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
    // Close has focus when the dialog opens, and Tab moves focus from it to the text view.
    QCOMPARE(dialog.focusWidget(), close);
    QTest::keyClick(close, Qt::Key_Tab);
    QCOMPARE(dialog.focusWidget(), view);
}

void TestLogViewDialog::viewLogShowsTheJobsLog()
{
    writeLog("Varnel 10.2\r\nDocumentation of project WebShop 00:04:17.\r\nDone\r\n");
    const ModalOutcome outcome = driveModal([&] { ui().CommandViewLog->click(); }, [](QDialog* dialog) {
        QCOMPARE(dialog->objectName(), QStringLiteral("frmViewLog"));
        const auto* view = dialog->findChild<LogTextView*>(QStringLiteral("txtLogFileContent"));
        // Each CR LF in the file reads back as a single line break.
        QCOMPARE(view->toPlainText(), QStringLiteral("Varnel 10.2\nDocumentation of project WebShop 00:04:17.\nDone\n"));
        QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("lblLogFileStatus"))->text(),
                 QStringLiteral("Time Taken: 00:04:17       Documentation Completed?: Yes"));
        dialog->findChild<QPushButton*>(QStringLiteral("btnClose"))->click();
    });
    QVERIFY(outcome.shown);
    QVERIFY(!outcome.leftOpen);
}

void TestLogViewDialog::viewLogMenuWorksWithoutALog()
{
    ui().TextOutputFolder->setText(folder_.path());
    ui().TextProjectName->setText(QStringLiteral("NoSuchJob"));
    window_->form().RefreshControls();
    // No log exists for this project, so the button is disabled, yet the menu item still opens the
    // dialog, which then shows the unreadable-file texts.
    QVERIFY(!ui().CommandViewLog->isEnabled());
    const ModalOutcome outcome = driveModal([&] { ui().MenuViewLog->trigger(); }, [](QDialog* dialog) {
        const auto* view = dialog->findChild<LogTextView*>(QStringLiteral("txtLogFileContent"));
        QCOMPARE(view->toPlainText(), QStringLiteral("<unable to read contents of log file>"));
        QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("lblLogFileStatus"))->text(),
                 QStringLiteral("Unable to open log file."));
        dialog->close();
    });
    QVERIFY(outcome.shown);
    QVERIFY(!outcome.leftOpen);
}

void TestLogViewDialog::statusLabelStaysOneLine_data()
{
    QTest::addColumn<QByteArray>("log");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("shown");

    // status() keeps the log's CR LF inside the time text, while the label shows that break as one
    // space.
    QTest::newRow("time over a line break")
        << QByteArray("Start\r\nDocumentation of project W took 3\r\nminutes.\r\n")
        << QStringLiteral("Time Taken: took 3\r\nminutes       Documentation Completed?: Yes")
        << QStringLiteral("Time Taken: took 3 minutes       Documentation Completed?: Yes");
    QByteArray longTime = "Start\nDocumentation of project W ";
    for (int i = 0; i < 5000; ++i)
        longTime += "step ";
    // Empty status columns skip the exact comparisons; only the one-line, prefix, suffix and fit
    // checks apply to this row.
    QTest::newRow("time text longer than the line") << longTime + ".\n" << QString() << QString();
}

void TestLogViewDialog::statusLabelStaysOneLine()
{
    QFETCH(QByteArray, log);
    QFETCH(QString, status);
    QFETCH(QString, shown);
    writeLog(log);
    // Built directly and not shown, so status() and the label can be read without a modal loop.
    LogViewerDialog dialog(window_->form().logFilePath(), CodePage(), &window_->form());
    const auto* label = dialog.findChild<QLabel*>(QStringLiteral("lblLogFileStatus"));
    if (!status.isEmpty()) {
        QCOMPARE(dialog.status(), status);
        QCOMPARE(label->text(), shown);
    }
    QVERIFY(!label->text().contains(QLatin1Char('\n')));
    QVERIFY(label->text().startsWith(QStringLiteral("Time Taken: ")));
    QVERIFY(label->text().endsWith(QStringLiteral("Documentation Completed?: Yes")));
    COMPARE_LISTS(captionsThatDoNotFit(label->parentWidget()), QStringList{});
}

void TestLogViewDialog::viewLogClosesOnlyByClose()
{
    writeLog("Start\r\n");
    const ModalOutcome outcome = driveModal([&] { ui().MenuViewLog->trigger(); }, [](QDialog* dialog) {
        // Escape must leave the dialog open.
        QTest::keyClick(dialog, Qt::Key_Escape);
        QVERIFY(dialog->isVisible());
        // Close is not the default button: Enter in the text box breaks the line.
        auto* view = dialog->findChild<LogTextView*>(QStringLiteral("txtLogFileContent"));
        QTest::keyClick(dialog->focusWidget(), Qt::Key_Tab);
        QCOMPARE(dialog->focusWidget(), view);
        QTest::keyClick(view, Qt::Key_End);
        // Return adds a line break in the view instead of pressing Close: the log's Start and its
        // break, then the new one.
        QTest::keyClick(view, Qt::Key_Return);
        QVERIFY(dialog->isVisible());
        QCOMPARE(view->toPlainText(), QStringLiteral("Start\n\n"));
        // Only pressing Close hides the dialog.
        QTest::keyClick(dialog->findChild<QPushButton*>(QStringLiteral("btnClose")), Qt::Key_Space);
        QVERIFY(!dialog->isVisible());
    });
    QVERIFY(outcome.shown);
    QVERIFY(!outcome.leftOpen);
}

// The places themselves are the dialog's table in twips; what they must give is checked here.
void TestLogViewDialog::layoutHolds()
{
    LogViewerDialog viewer(folder_.filePath(QStringLiteral("none.log")), CodePage(), &window_->form());
    viewer.show();
    QVERIFY(QTest::qWaitForWindowExposed(&viewer));
    // Both checks' problems are gathered so that one failure message lists all of them.
    const QStringList problems = captionsThatDoNotFit(&viewer) + layoutProblems(&viewer);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QStringLiteral("; "))));
}

QTEST_MAIN(TestLogViewDialog)
#include "tst_logview_dialog.moc"
