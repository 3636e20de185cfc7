// The binder between the job and the main window's controls: every setting finds controls of the
// kind it needs, and a window that lacks one, or has one of another kind, is named precisely.
#include "app/jobcontrolbinder.h"
#include "app/mainformui.h"
#include "support/differences.h"

#include <QLabel>
#include <QMainWindow>
#include <QTest>

// Builds the real main-window controls on a bare QMainWindow and asks
// JobControlBinder::checkControls for the problems it finds.
class TestJobControlBinder : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theMainWindowHasEveryControl();
    void brokenControlIsNamed_data();
    void brokenControlIsNamed();
};

// An empty list means every control was found and is of the right kind.
void TestJobControlBinder::theMainWindowHasEveryControl()
{
    QMainWindow window;
    MainFormUi ui;
    buildMainFormUi(&window, ui);
    COMPARE_LISTS(JobControlBinder::checkControls(&window), QStringList());
}

void TestJobControlBinder::brokenControlIsNamed_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("replaceWithLabel"); // false: the control is taken away
    QTest::addColumn<QString>("problem");
    QTest::newRow("text box missing") << "TextOutputFolder" << false << "TextOutputFolder: missing, a QLineEdit expected";
    QTest::newRow("text box a label") << "TextProjectName" << true << "TextProjectName: a QLabel, a QLineEdit expected";
    QTest::newRow("folder list missing") << "ListComponentPaths" << false
                                         << "ListComponentPaths: missing, a QListWidget expected";
    QTest::newRow("check box a label") << "CheckRTFOutput" << true << "CheckRTFOutput: a QLabel, a QCheckBox expected";
    QTest::newRow("source option missing") << "OptionHyperlinking" << false
                                           << "OptionHyperlinking: missing, a QRadioButton expected";
    QTest::newRow("one of a choice's buttons a label") << "OptionWindows" << true
                                                       << "OptionWindows: a QLabel, a QRadioButton expected";
    QTest::newRow("drop-down missing") << "ComboDisplayMethods" << false
                                       << "ComboDisplayMethods: missing, a QComboBox expected";
}

// Each row either takes a control away or puts a QLabel with the same object name in its place,
// then expects exactly one problem line naming it.
void TestJobControlBinder::brokenControlIsNamed()
{
    QFETCH(QString, name);
    QFETCH(bool, replaceWithLabel);
    QFETCH(QString, problem);
    QMainWindow window;
    MainFormUi ui;
    buildMainFormUi(&window, ui);
    QWidget* control = window.findChild<QWidget*>(name);
    QVERIFY(control);
    QWidget* parent = control->parentWidget();
    // Deleting the control also removes it from its parent's children, so findChild no longer
    // finds it.
    delete control;
    if (replaceWithLabel)
        (new QLabel(parent))->setObjectName(name);
    QCOMPARE(JobControlBinder::checkControls(&window), QStringList{problem});
}

QTEST_MAIN(TestJobControlBinder)
#include "tst_jobcontrolbinder.moc"
