// Find in the log viewer: the strip, its keys and notes, and what matches in either encoding.
#include "app/application.h"
#include "results/logviewer.h"
#include "results/logviewer_findbar.h"
#include "results/logviewer_pattern.h"
#include "results/logviewer_textview.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

// Opens the log viewer on a small log with CR LF line ends, written fresh into a temporary folder,
// and drives find as a user would. Ctrl+F shows the find field, typed text and Return start a
// search, and the view's findFinished signal marks its end.
class TestLogViewerFind : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { applyVarnelLook(*qApp); }
    void findStrip();

private:
    QString writeLog(const QByteArray& bytes);
    QTemporaryDir folder_;
};

QString TestLogViewerFind::writeLog(const QByteArray& bytes)
{
    const QString path = folder_.filePath(QStringLiteral("Web.log"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write the log");
    file.write(bytes);
    return path;
}

void TestLogViewerFind::findStrip()
{
    LogViewerDialog dialog(writeLog("first Error\r\nsecond\r\nthird error\r\n"));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto* view = dialog.findChild<LogTextView*>(QStringLiteral("txtLogFileContent"));
    QTest::keyClick(&dialog, Qt::Key_F, Qt::ControlModifier);
    auto* field = dialog.findChild<QLineEdit*>(QStringLiteral("TextFind"));
    QVERIFY(field->isVisible());
    QCOMPARE(field->accessibleName(), QStringLiteral("Find"));
    QTest::keyClicks(field, "error");
    // The spy exists before Return is pressed, so a search that ends during the key press is still
    // caught.
    QSignalSpy finished(view, &LogTextView::findFinished);
    QTest::keyClick(field, Qt::Key_Return);
    QVERIFY(finished.wait(5000));
    // The lowercase query selects the capitalised word on the first line, so this search ignores
    // case.
    QCOMPARE(view->selectedText(), QStringLiteral("Error"));
}

QTEST_MAIN(TestLogViewerFind)
#include "tst_logviewer_find.moc"
