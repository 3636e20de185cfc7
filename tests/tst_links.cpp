// View Output, Documentation, About and Check for Updates as the user meets them in the main window:
// the About box's layout and texts, and the exact paths and addresses handed to the shell and the
// help viewer.
#include "app/application.h"
#include "app/mainform.h"
#include "links/aboutdialog.h"
#include "platform/opentarget.h"
#include "support/captionfit.h"
#include "support/filebytes.h"
#include "support/layoutcheck.h"
#include "support/mainwindowharness.h"
#include "support/modaldriver.h"
#include "support/recordingshell.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

class TestLinks : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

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

private:
    // Shortcut to the widgets of the main window that init() builds.
    MainFormUi& ui() { return window_->ui(); }

    QTemporaryDir folder_;
    RecordingPrompter prompter_;
    // The shell and the help viewer record each document they are asked to open and the widget
    // that owns the request. The tests read these records instead of anything being opened.
    RecordingShell shell_;
    RecordingHelpViewer help_;
    std::unique_ptr<MainWindowHarness> window_;
};

void TestLinks::initTestCase()
{
    applyVarnelLook(*qApp);
}

// Each test function starts with both recordings empty and a new, shown main window wired to the
// recording shell and help viewer.
void TestLinks::init()
{
    shell_.opened.clear();
    help_.opened.clear();
    window_ = std::make_unique<MainWindowHarness>(
        HarnessSetup{.programFolder = folder_.path(), .prompter = &prompter_, .shell = &shell_, .help = &help_, .show = true});
}

// Destroys the main window after each test function, before the next init() builds a new one.
void TestLinks::cleanup()
{
    window_.reset();
}

// The places themselves are the About box's table in twips; what they must give is checked here.
void TestLinks::layoutHolds()
{
    AboutDialog about(window_->form().appInfo(), shell_, &window_->form());
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    // Both checks return descriptions of problems, so one message lists every caption that does
    // not fit and every layout problem at once.
    const QStringList problems = captionsThatDoNotFit(&about) + layoutProblems(&about);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QStringLiteral("; "))));
}

void TestLinks::aboutTexts()
{
    AboutDialog about(window_->form().appInfo(), shell_, &window_->form());
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    // Looks up a label by object name and returns its text, to keep the comparisons below short.
    const auto text = [&](const char* name) { return about.findChild<QLabel*>(QLatin1String(name))->text(); };
    QCOMPARE(about.objectName(), QStringLiteral("frmAbout"));
    QCOMPARE(about.windowTitle(), QStringLiteral("About Varnel"));
    QCOMPARE(text("lblTitle"), QStringLiteral("Varnel"));
    QCOMPARE(text("lblVersion"), QStringLiteral("10.2"));
    QCOMPARE(text("lblDescription"), window_->form().appInfo().AppDescription);
    QCOMPARE(text("Label1"), QStringLiteral("https://www.example.com/w/Products.Varnel.asp"));
    const QLabel* link = about.findChild<QLabel*>(QStringLiteral("Label1"));
    QCOMPARE(link->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    QVERIFY(!link->font().underline());
    QVERIFY(!about.findChild<QLabel*>(QStringLiteral("picIcon"))->pixmap().isNull());
    auto* ok = about.findChild<QPushButton*>(QStringLiteral("cmdOK"));
    // OK must be the default button and hold the focus. aboutCloses depends on this when it sends
    // Space to the focused widget.
    QVERIFY(ok->isDefault());
    QCOMPARE(about.focusWidget(), ok);
}

void TestLinks::aboutLinkOpensProductPage()
{
    // driveModal runs the first lambda to open the modal About box from the menu, then the second
    // one inside that dialog. accept() ends the modal loop so driveModal can return.
    const ModalOutcome outcome = driveModal([&] { ui().MenuAbout->trigger(); }, [&](QDialog* dialog) {
        QTest::mouseClick(dialog->findChild<QLabel*>(QStringLiteral("Label1")), Qt::LeftButton);
        QCOMPARE(shell_.opened.size(), 1);
        // The click adds a FROM query naming the product and version to the address the label
        // shows. The dialog is the owner of the request and stays open.
        QCOMPARE(shell_.opened[0].document,
                 QStringLiteral("https://www.example.com/w/Products.Varnel.asp?FROM=Varnel10.2AboutBox"));
        QCOMPARE(shell_.opened[0].owner.data(), dialog);
        QVERIFY(dialog->isVisible());
        dialog->accept();
    });
    QVERIFY(outcome.shown);
}

void TestLinks::aboutCloses_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Enter") << int(Qt::Key_Enter);
    QTest::newRow("Return") << int(Qt::Key_Return);
    QTest::newRow("Esc") << int(Qt::Key_Escape);
    // Space closes the box only because OK has the focus; Enter, Return and Escape close it from
    // the same focus.
    QTest::newRow("Space on OK") << int(Qt::Key_Space);
}

void TestLinks::aboutCloses()
{
    QFETCH(int, key);
    const ModalOutcome outcome = driveModal([&] { ui().MenuAbout->trigger(); }, [&](QDialog* dialog) {
        QTest::keyClick(dialog->focusWidget(), Qt::Key(key));
    });
    QVERIFY(outcome.shown);
    // The dialog must be closed by the key alone, and nothing may have been opened through the
    // shell.
    QVERIFY(!outcome.leftOpen);
    QVERIFY(shell_.opened.isEmpty());
}

void TestLinks::viewOutput_data()
{
    // A page under "%W" lies in the working folder, which the test makes a folder of its own.
    QTest::addColumn<QString>("outputFolder");
    QTest::addColumn<QString>("page");
    // An empty output folder gives "/Default.htm": the page name is joined to the folder with a
    // slash.
    QTest::newRow("empty") << QString() << QStringLiteral("/Default.htm");
    QTest::newRow("absolute") << QStringLiteral("/srv/docs") << QStringLiteral("/srv/docs/Default.htm");
    QTest::newRow("relative") << QStringLiteral("out") << QStringLiteral("%W/out/Default.htm");
    QTest::newRow("relative, space and #") << QStringLiteral("docs #1/web") << QStringLiteral("%W/docs #1/web/Default.htm");
    // Not a drive here: View Log looks for its log under the working folder too.
    QTest::newRow("Windows folder on POSIX") << QStringLiteral("C:\\Docs\\Web Shop")
                                             << QStringLiteral("%W/C:\\Docs\\Web Shop/Default.htm");
}

void TestLinks::viewOutput()
{
    QFETCH(QString, outputFolder);
    QFETCH(QString, page);
    QTemporaryDir working;
    const QString before = QDir::currentPath();
    // Works in its own new current folder. The scope guard moves back on every way out, including
    // a failed comparison that returns early.
    QVERIFY(QDir::setCurrent(working.path()));
    const auto restore = qScopeGuard([&before] { QDir::setCurrent(before); });
    // Decided before "%W" is replaced, because afterwards every page starts with a real path.
    const bool relative = page.startsWith(QLatin1String("%W"));
    page.replace(QStringLiteral("%W"), QDir::currentPath());
    if (relative) // View Log and the enabled states see the log where View Output sees its page
        writeBytes(working.path() + QLatin1Char('/') + outputFolder + QStringLiteral("/WebShop.log"));
    ui().TextOutputFolder->setText(outputFolder);
    ui().TextProjectName->setText(QStringLiteral("WebShop"));
    window_->form().RefreshControls();
    QCOMPARE(ui().CommandViewLog->isEnabled(), relative);
    // The button is clicked with the project name set. The menu is then triggered with it empty,
    // so both records must name the same page.
    ui().CommandViewOutput->click();
    // The menu also works while the button is disabled.
    ui().TextProjectName->setText(QString());
    window_->form().RefreshControls();
    QVERIFY(!ui().CommandViewOutput->isEnabled());
    ui().MenuViewOutput->trigger();
    QCOMPARE(shell_.opened.size(), 2);
    for (const OpenedDocument& opened : shell_.opened) {
        QCOMPARE(opened.document, page);
        QCOMPARE(opened.owner.data(), &window_->form());
        // The opener gets the page's whole path, never "out/Default.htm".
        QCOMPARE(openTargetFor(opened.document), page);
    }
}

void TestLinks::documentationOpensHelpFile()
{
    ui().MenuDocumentation->trigger();
    QCOMPARE(help_.opened.size(), 1);
    // The help file is looked up in the program folder, joined with the platform's native
    // separator. It goes to the help viewer and never through the shell.
    QCOMPARE(help_.opened[0].document, folder_.path() + QDir::separator() + QStringLiteral("Varnel.chm"));
    QCOMPARE(help_.opened[0].owner.data(), &window_->form());
    QVERIFY(shell_.opened.isEmpty());
}

void TestLinks::checkForUpdatesOpensUpgradePage()
{
    ui().MenuUpdateCheck->trigger();
    QCOMPARE(shell_.opened.size(), 1);
    QCOMPARE(shell_.opened[0].document,
             QStringLiteral("https://www.example.com/w/Upgrades.asp?Code=Varnel&Version=10.2"));
    QCOMPARE(shell_.opened[0].owner.data(), &window_->form());
}

void TestLinks::openTargets_data()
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

void TestLinks::openTargets()
{
    QFETCH(QString, document);
    QFETCH(QString, target);
    // The target is copied before replace() because the fetched value is const. Here "%W" becomes
    // the process's current folder, since this test does not change it.
    QCOMPARE(openTargetFor(document), QString(target).replace(QStringLiteral("%W"), QDir::currentPath()));
}

QTEST_MAIN(TestLinks)
#include "tst_links.moc"
