// The user guide: the compiled help file holds every page, and the guide names the window's fields
// and commands as the window does.
#include "app/application.h"
#include "app/mainform.h"
#include "support/mainwindowharness.h"
#include "support/testpaths.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QRegularExpression>
#include <QTest>

#include <memory>

// Each test gets a freshly built, shown main window through init, and cleanup destroys it.
class TestHelp : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Applies the application's look once, before any window is built.
    void initTestCase();
    void init();
    // Destroys the window, so the next test does not see changes this one made.
    void cleanup();

    void helpFileHoldsEveryPage();
    void guideNamesFieldsAsTheWindowDoes();
    void guideListsEachCommandsShortcut();

private:
    std::unique_ptr<MainWindowHarness> window_;
};

void TestHelp::initTestCase()
{
    applyVarnelLook(*qApp);
}

void TestHelp::init()
{
    window_ = std::make_unique<MainWindowHarness>(HarnessSetup{.show = true});
}

void TestHelp::cleanup()
{
    window_.reset();
}

// Checks that every page listed under [FILES] in the help project appears in the compiled file,
// after its "ITSF" signature check.
void TestHelp::helpFileHoldsEveryPage()
{
    QFile chm(buildFolder() + QStringLiteral("/help/Varnel.chm"));
    QVERIFY2(chm.open(QIODevice::ReadOnly), "the build compiles help/ into Varnel.chm");
    const QByteArray bytes = chm.readAll();
    QVERIFY(bytes.startsWith("ITSF"));
    QFile project(sourceFolder() + QStringLiteral("/help/Varnel.hhp"));
    QVERIFY(project.open(QIODevice::ReadOnly));
    // Lines after [FILES] are page names; trimmed() also drops a CR left by CRLF line ends.
    const QList<QByteArray> lines = project.readAll().split('\n');
    const qsizetype files = lines.indexOf("[FILES]");
    QVERIFY(files >= 0);
    for (qsizetype i = files + 1; i < lines.size(); ++i) {
        const QByteArray page = lines[i].trimmed();
        if (!page.isEmpty())
            QVERIFY2(bytes.contains("/" + page), page.constData());
    }
}

namespace {
// Returns an empty string if the page cannot be opened, so the count checks in the callers then
// fail.
QString guidePage(const char* name)
{
    QFile page(sourceFolder() + QStringLiteral("/help/") + QLatin1String(name));
    return page.open(QIODevice::ReadOnly) ? QString::fromUtf8(page.readAll()) : QString();
}

// Every match of `pattern`'s groups in `text`, the groups joined with "|".
QStringList matches(const QString& text, const QString& pattern)
{
    QStringList found;
    QRegularExpressionMatchIterator it = QRegularExpression(pattern).globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        QStringList groups = match.capturedTexts().mid(1);
        for (QString& group : groups)
            group = group.simplified();
        found << groups.join(QLatin1Char('|'));
    }
    return found;
}
} // namespace

void TestHelp::guideNamesFieldsAsTheWindowDoes()
{
    QStringList captions;
    for (const QLabel* label : window_->form().findChildren<QLabel*>())
        captions << label->text().trimmed().remove(QLatin1Char(':'));
    for (const QAbstractButton* button : window_->form().findChildren<QAbstractButton*>())
        captions << button->text();
    for (const QGroupBox* frame : window_->form().findChildren<QGroupBox*>())
        captions << frame->title();
    const QString page = guidePage("fields.htm");
    const QStringList named = matches(page, QStringLiteral("<(?:dt|h2)>([^<]+)</(?:dt|h2)>"));
    // Guards against a pattern that matches nothing, which would make the loop below pass
    // vacuously.
    QVERIFY(named.size() > 20);
    for (const QString& name : named)
        QVERIFY2(captions.contains(name), qPrintable(QStringLiteral("the window has no field \"%1\"").arg(name)));
}

void TestHelp::guideListsEachCommandsShortcut()
{
    // Each row becomes "first cell|second cell".
    const QStringList rows = matches(guidePage("commands.htm"), QStringLiteral("<tr><td>([^<]+)</td><td>([^<]*)</td>"));
    QStringList listed;
    for (const QString& row : rows)
        listed << row.section(QLatin1Char('|'), 0, 0).section(QStringLiteral(", "), -1);
    for (const QAction* action : window_->form().findChildren<QAction*>()) {
        if (action->objectName().isEmpty() || action->menu())
            continue; // the menus themselves, and Qt's own actions
        const qsizetype at = listed.indexOf(action->text());
        QVERIFY2(at >= 0, qPrintable(QStringLiteral("the guide lists no command \"%1\"").arg(action->text())));
        // The guide writes "none" when there is no shortcut; otherwise PortableText gives a form
        // such as "Ctrl+S".
        const QString shortcut = action->shortcut().isEmpty() ? QStringLiteral("none")
                                                              : action->shortcut().toString(QKeySequence::PortableText);
        // The shortcut is the row's second cell.
        QCOMPARE(rows.at(at).section(QLatin1Char('|'), 1), shortcut);
    }
}

QTEST_MAIN(TestHelp)
#include "tst_help.moc"
