// The database dialog and the three database commands on the real main window: what reaches the
// DatabaseList, which entry a row stands for, the list's selection and buttons afterwards, and the
// refusal of "|".
#include "app/application.h"
#include "app/mainform.h"
#include "app/windowsettingnames.h"
#include "databases/databasetexts.h"
#include "databases/databasedialog.h"
#include "jobfile/jobfilewriter.h"
#include "support/captionfit.h"
#include "support/controls.h"
#include "support/differences.h"
#include "support/modaldriver.h"
#include "support/mainwindowharness.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace {
// The dialog's controls, by the names the journeys and screen readers know them by.
QLineEdit* nameBox(const QWidget* dialog)
{
    // Tests of the database dialog and the add, edit and remove commands, driven through a shown
    // main window. A Fixture built on MainWindowHarness loads entries written
    // "Name#Type#ConnectionString" straight into the job's DatabaseList and selects a list row. It
    // then clicks a command button through driveModal and acts inside the modal dialog from a
    // callback. Once the dialog closes, each test checks the stored entries through describe, the
    // listed rows, the harness's refresh mark, and the list's selection with the Remove and Edit
    // buttons. LoneDialog builds the dialog over its own list for the focus, caption and naming
    // checks, and the job-file test checks that the stored entries reach the written text.
    return control<QLineEdit>(dialog, "TextDatabaseName");
}

QComboBox* typeBox(const QWidget* dialog)
{
    return control<QComboBox>(dialog, "ComboDatabaseType");
}

QLineEdit* connectionBox(const QWidget* dialog)
{
    return control<QLineEdit>(dialog, "TextConnectionString");
}

QPushButton* addButton(const QWidget* dialog)
{
    return control<QPushButton>(dialog, "CommandAdd");
}

QPushButton* cancelButton(const QWidget* dialog)
{
    return control<QPushButton>(dialog, "CommandCancel");
}

// Entries are written "Name#Type#ConnectionString" in the tables below.
QStringList describe(const DatabaseList& list)
{
    QStringList out;
    // Walks every stored entry, including ones with an empty name that the list widget does not
    // show, so the tables can check entries that have no row.
    for (const DatabaseEntry& e : list.entries())
        out.append(e.Name + QLatin1Char('#') + e.Type + QLatin1Char('#') + e.ConnectionString);
    return out;
}

// What the dialog shows: name, type row, connection string, button caption, window caption.
QStringList dialogState(const DatabaseDialog* d)
{
    // The type is given as the combo's row number, so "0" stands for SQL Server and "1" for
    // Microsoft Access in the tables.
    return {nameBox(d)->text(), QString::number(typeBox(d)->currentIndex()),
            connectionBox(d)->text(), addButton(d)->text(), d->windowTitle()};
}

// The harness is built with show set, so clicks and focus go to widgets in a shown window.
struct Fixture : MainWindowHarness {
    Fixture() : MainWindowHarness({.show = true}) {}
    DatabaseList& databases() { return job().databases(); }

    // A missing '#' part becomes an empty string through QStringList::value, so "A" alone loads
    // name A with an empty type and connection string. RefreshControls runs after the loop so the
    // list shows the loaded entries.
    void load(const QStringList& entries)
    {
        for (const QString& e : entries) {
            const QStringList parts = e.split(QLatin1Char('#'));
            databases().AddDatabase(parts.value(0), parts.value(1), parts.value(2));
        }
        form().RefreshControls();
    }
    // A negative row leaves the list as it is, which is how the tables say "no row selected".
    void select(int row)
    {
        if (row >= 0)
            ui().ListDatabases->setCurrentRow(row);
    }

    // The first callback clicks the command that opens the modal dialog, and the second acts
    // inside it. If the dialog is not a DatabaseDialog, QVERIFY returns from that callback before
    // act runs, and the test fails.
    ModalOutcome withDialog(QPushButton* command, const std::function<void(DatabaseDialog*)>& act)
    {
        return driveModal([command] { QTest::mouseClick(command, Qt::LeftButton); },
                          [&act](QDialog* d) {
                              auto* dialog = qobject_cast<DatabaseDialog*>(d);
                              QVERIFY(dialog);
                              act(dialog);
                          });
    }
};

// A dialog to look at without a main window around it.
struct LoneDialog {
    DatabaseList databases;
    QListWidget list;
    // Only the entry list and the list widget are supplied; the remaining context fields are empty
    // or null, which is enough for tests that never confirm the dialog.
    DatabaseCommandContext context() { return {&databases, &list, {}, nullptr, QString(), nullptr}; }
};
} // namespace

class TestDatabases : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void addStoresTheTypedEntry_data();
    void addStoresTheTypedEntry();
    void editOpensOnTheSelectedEntry_data();
    void editOpensOnTheSelectedEntry();
    void updateReplacesTheSelectedEntry_data();
    void updateReplacesTheSelectedEntry();
    void cancelAndCloseBoxChangeNothing_data();
    void cancelAndCloseBoxChangeNothing();
    void removeSelected_data();
    void removeSelected();
    void listClickSetsRemoveButton();
    void pipeIsRefused_data();
    void pipeIsRefused();
    void pipeCheck_data();
    void pipeCheck();
    void escapeAndEnterDoNothing();
    void focusOrder();
    void captionsFit_data();
    void captionsFit();
    void databasesReachTheJobFile();
    void messagesNameThePartsAsTheDialogShowsThem();
};

void TestDatabases::addStoresTheTypedEntry_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("typeRow"); // -1: left alone
    QTest::addColumn<QString>("connection");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<QStringList>("rows");

    // With the type untouched, the entry gets SQL Server, the combo's first row.
    QTest::newRow("type left alone") << QStringList{} << "Sales" << -1 << "Server=s"
                                     << QStringList{"Sales#SQL Server#Server=s"} << QStringList{"Sales - SQL Server"};
    QTest::newRow("access, after the last") << QStringList{"A#SQL Server#a"} << "B" << 1 << "b.mdb"
                                            << QStringList{"A#SQL Server#a", "B#Microsoft Access#b.mdb"}
                                            << QStringList{"A - SQL Server", "B - Microsoft Access"};
    // Spaces are stored as typed, and the row shows the name as it is, so " N " followed by " - "
    // gives two spaces in " N  - SQL Server".
    QTest::newRow("not trimmed") << QStringList{} << " N " << 0 << " c "
                                 << QStringList{" N #SQL Server# c "} << QStringList{" N  - SQL Server"};
    // An entry with an empty name is stored after the others but gets no row in the list.
    QTest::newRow("empty name: held, not listed") << QStringList{"A#SQL Server#a"} << "" << 0 << "x"
                                                  << QStringList{"A#SQL Server#a", "#SQL Server#x"}
                                                  << QStringList{"A - SQL Server"};
}

void TestDatabases::addStoresTheTypedEntry()
{
    QFETCH(QStringList, before);
    QFETCH(QString, name);
    QFETCH(int, typeRow);
    QFETCH(QString, connection);
    QFETCH(QStringList, after);
    QFETCH(QStringList, rows);

    Fixture f;
    f.load(before);
    // Marked before the dialog opens, so refreshed() afterwards shows whether the command
    // refreshed the main window.
    f.markRefresh();
    QStringList opened;
    const ModalOutcome outcome = f.withDialog(f.ui().CommandAddDatabase, [&](DatabaseDialog* d) {
        // Captured before any typing, so this is the dialog as it opened: empty boxes, type row 0,
        // an "Add" button and the "Add Database" caption.
        opened = dialogState(d);
        QTest::keyClicks(nameBox(d), name);
        if (typeRow >= 0)
            typeBox(d)->setCurrentIndex(typeRow);
        QTest::keyClicks(connectionBox(d), connection);
        QTest::mouseClick(addButton(d), Qt::LeftButton);
    });
    // The dialog was shown and was closed by Add; it was not left open.
    QVERIFY(outcome.shown);
    QVERIFY(!outcome.leftOpen);
    QCOMPARE(opened, (QStringList{"", "0", "", "Add", "Add Database"}));
    QCOMPARE(describe(f.databases()), after);
    QListWidget* list = f.ui().ListDatabases;
    QStringList listed;
    for (int i = 0; i < list->count(); ++i)
        listed.append(list->item(i)->text());
    QCOMPARE(listed, rows);
    QVERIFY(f.refreshed());
    // After adding, the list has no selection and Remove is disabled.
    QVERIFY(list->selectedItems().isEmpty());
    QVERIFY(!f.ui().CommandRemoveDatabase->isEnabled());
}

void TestDatabases::editOpensOnTheSelectedEntry_data()
{
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<int>("row");
    QTest::addColumn<QStringList>("shown");

    // C's type is stored in lower case, yet it opens on row 0, as the second row below expects.
    const QStringList three{"A#SQL Server#a", "B#Microsoft Access#b", "C#sql server#c"};
    QTest::newRow("access on row 1") << three << 1 << QStringList{"B", "1", "b", "Update", "Add Database"};
    QTest::newRow("other letter case on row 0") << three << 2 << QStringList{"C", "0", "c", "Update", "Add Database"};
    // A type the combo does not hold opens on row 0.
    QTest::newRow("unknown type on row 0") << QStringList{"D#Oracle#d"} << 0
                                           << QStringList{"D", "0", "d", "Update", "Add Database"};
    // The row counts listed entries only: row 1 is B, the fourth stored entry, because the two
    // empty-named entries have no rows.
    QTest::newRow("unlisted entries before the row")
        << QStringList{"#SQL Server#hidden1", "A#SQL Server#a", "#Microsoft Access#hidden2", "B#Microsoft Access#b"}
        << 1 << QStringList{"B", "1", "b", "Update", "Add Database"};
    // With nothing selected, the boxes open empty, but the button still reads "Update".
    QTest::newRow("no row selected") << three << -1 << QStringList{"", "0", "", "Update", "Add Database"};
}

void TestDatabases::editOpensOnTheSelectedEntry()
{
    QFETCH(QStringList, entries);
    QFETCH(int, row);
    QFETCH(QStringList, shown);

    Fixture f;
    f.load(entries);
    f.select(row);
    QStringList opened;
    QStringList types;
    f.withDialog(f.ui().CommandEditDatabase, [&](DatabaseDialog* d) {
        opened = dialogState(d);
        for (int i = 0; i < typeBox(d)->count(); ++i)
            types.append(typeBox(d)->itemText(i));
        // Cancel closes the dialog, so the entries compared below are the ones loaded.
        QTest::mouseClick(cancelButton(d), Qt::LeftButton);
    });
    QCOMPARE(opened, shown);
    // The combo holds exactly these two types in this order.
    QCOMPARE(types, (QStringList{"SQL Server", "Microsoft Access"}));
    QCOMPARE(describe(f.databases()), entries);
}

void TestDatabases::updateReplacesTheSelectedEntry_data()
{
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("newName"); // empty: fields left as they opened
    QTest::addColumn<QStringList>("after");

    const QStringList three{"A#SQL Server#a", "B#Microsoft Access#b", "C#sql server#c"};
    QTest::newRow("stays in its place") << three << 1 << "B2"
                                        << QStringList{"A#SQL Server#a", "B2#Microsoft Access#b", "C#sql server#c"};
    // Pressing Update without changes rewrites C's type as "SQL Server", the combo's own text, in
    // place of the stored lower case.
    QTest::newRow("unchanged fields, other letter case")
        << three << 2 << "" << QStringList{"A#SQL Server#a", "B#Microsoft Access#b", "C#SQL Server#c"};
    QTest::newRow("unlisted entries before the row")
        << QStringList{"#SQL Server#h", "A#SQL Server#a", "B#SQL Server#b"} << 1 << "B2"
        << QStringList{"#SQL Server#h", "A#SQL Server#a", "B2#SQL Server#b"};
    // With no row selected, Update leaves every entry as it was.
    QTest::newRow("no row selected") << three << -1 << "X" << three;
}

void TestDatabases::updateReplacesTheSelectedEntry()
{
    QFETCH(QStringList, entries);
    QFETCH(int, row);
    QFETCH(QString, newName);
    QFETCH(QStringList, after);

    Fixture f;
    f.load(entries);
    f.select(row);
    f.markRefresh();
    const ModalOutcome outcome = f.withDialog(f.ui().CommandEditDatabase, [&](DatabaseDialog* d) {
        if (!newName.isEmpty())
            nameBox(d)->setText(newName);
        QTest::mouseClick(addButton(d), Qt::LeftButton);
    });
    QVERIFY(!outcome.leftOpen);
    QCOMPARE(describe(f.databases()), after);
    QVERIFY(f.refreshed());
    QVERIFY(f.ui().ListDatabases->selectedItems().isEmpty());
    QVERIFY(!f.ui().CommandRemoveDatabase->isEnabled());
    // Edit stays enabled after the update, while Remove is disabled until a row is selected again.
    QVERIFY(f.ui().CommandEditDatabase->isEnabled());
}

void TestDatabases::cancelAndCloseBoxChangeNothing_data()
{
    QTest::addColumn<bool>("edit");
    QTest::addColumn<bool>("closeBox");
    QTest::newRow("edit, Cancel") << true << false;
    QTest::newRow("edit, close box") << true << true;
    QTest::newRow("add, Cancel") << false << false;
    QTest::newRow("add, close box") << false << true;
}

void TestDatabases::cancelAndCloseBoxChangeNothing()
{
    QFETCH(bool, edit);
    QFETCH(bool, closeBox);

    Fixture f;
    const QStringList entries{"A#SQL Server#a", "B#Microsoft Access#b"};
    f.load(entries);
    f.select(1);
    f.markRefresh();
    QPushButton* command = edit ? f.ui().CommandEditDatabase : f.ui().CommandAddDatabase;
    const ModalOutcome outcome = f.withDialog(command, [&](DatabaseDialog* d) {
        nameBox(d)->setText(QStringLiteral("changed"));
        // Closing the window is expected to act like Cancel: no change, no refresh, and the
        // selection is kept.
        if (closeBox)
            d->close();
        else
            QTest::mouseClick(cancelButton(d), Qt::LeftButton);
    });
    QVERIFY(!outcome.leftOpen);
    QCOMPARE(describe(f.databases()), entries);
    QVERIFY(!f.refreshed());
    // The selection on row 1 survives the dialog, and Remove stays enabled because of it.
    QCOMPARE(f.ui().ListDatabases->selectedItems().size(), 1);
    QCOMPARE(f.ui().ListDatabases->row(f.ui().ListDatabases->selectedItems().first()), 1);
    QVERIFY(f.ui().CommandRemoveDatabase->isEnabled());
}

void TestDatabases::removeSelected_data()
{
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<int>("row");
    QTest::addColumn<QStringList>("after");

    const QStringList three{"A#SQL Server#a", "B#SQL Server#b", "C#SQL Server#c"};
    QTest::newRow("first of three") << three << 0 << QStringList{"B#SQL Server#b", "C#SQL Server#c"};
    QTest::newRow("last of three") << three << 2 << QStringList{"A#SQL Server#a", "B#SQL Server#b"};
    QTest::newRow("none selected") << three << -1 << three;
    // Removing the only listed row leaves no entries at all, the unlisted ones included.
    QTest::newRow("only row, unlisted entries too")
        << QStringList{"#SQL Server#h1", "A#SQL Server#a", "#SQL Server#h2"} << 0 << QStringList{};
    // Here the unlisted entry survives: row 1 is B, and only B goes.
    QTest::newRow("unlisted entry before the row")
        << QStringList{"#SQL Server#h", "A#SQL Server#a", "B#SQL Server#b"} << 1
        << QStringList{"#SQL Server#h", "A#SQL Server#a"};
}

void TestDatabases::removeSelected()
{
    QFETCH(QStringList, entries);
    QFETCH(int, row);
    QFETCH(QStringList, after);

    Fixture f;
    f.load(entries);
    f.select(row);
    f.markRefresh();
    if (row >= 0)
        QTest::mouseClick(f.ui().CommandRemoveDatabase, Qt::LeftButton);
    else
        f->RemoveDatabase(); // the button is disabled then; the command itself must cope
    QCOMPARE(describe(f.databases()), after);
    QVERIFY(f.refreshed());
    QVERIFY(f.ui().ListDatabases->selectedItems().isEmpty());
    QVERIFY(!f.ui().CommandRemoveDatabase->isEnabled());
    // Edit is enabled exactly while the list still has rows.
    QCOMPARE(f.ui().CommandEditDatabase->isEnabled(), f.ui().ListDatabases->count() > 0);
}

void TestDatabases::listClickSetsRemoveButton()
{
    Fixture f;
    f.load({"A#SQL Server#a", "B#SQL Server#b"});
    QListWidget* list = f.ui().ListDatabases;
    QVERIFY(!f.ui().CommandRemoveDatabase->isEnabled());

    // The click goes to the viewport at the centre of the second row, as a user's click would, and
    // selecting that row enables Remove.
    const QRect second = list->visualItemRect(list->item(1));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, second.center());
    QVERIFY(f.ui().CommandRemoveDatabase->isEnabled());

    // Clearing the selection disables Remove, while Edit stays enabled because rows remain.
    list->clearSelection();
    QVERIFY(!f.ui().CommandRemoveDatabase->isEnabled());
    QVERIFY(f.ui().CommandEditDatabase->isEnabled());
}

void TestDatabases::pipeIsRefused_data()
{
    QTest::addColumn<bool>("edit");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("connection");
    QTest::addColumn<QString>("fieldAfter"); // objectName of the text box that then has the focus

    // The connection string holds "|", so after the refusal the focus is expected on the
    // connection string box.
    QTest::newRow("add, connection string")
        << false << "App" << "Data Source=|DataDirectory|\\app.mdb" << "TextConnectionString";
    // In edit mode a "|" in the name puts the focus on the name box.
    QTest::newRow("edit, name") << true << "A|B" << "a" << "TextDatabaseName";
}

void TestDatabases::pipeIsRefused()
{
    QFETCH(bool, edit);
    QFETCH(QString, name);
    QFETCH(QString, connection);
    QFETCH(QString, fieldAfter);

    Fixture f;
    const QStringList entries{"A#SQL Server#a"};
    f.load(entries);
    f.select(0);
    QString focused;
    QStringList keptTexts;
    QPushButton* command = edit ? f.ui().CommandEditDatabase : f.ui().CommandAddDatabase;
    const ModalOutcome outcome = f.withDialog(command, [&](DatabaseDialog* d) {
        nameBox(d)->setText(name);
        connectionBox(d)->setText(connection);
        QTest::mouseClick(addButton(d), Qt::LeftButton);
        // Read while the dialog is still open after the refused Add, so it shows where the refusal
        // left the focus.
        focused = d->focusWidget() ? d->focusWidget()->objectName() : QString();
        keptTexts = {nameBox(d)->text(), connectionBox(d)->text()};
    });
    // leftOpen shows that the refusal kept the dialog open, with the typed texts kept and the
    // entries unchanged.
    QVERIFY(outcome.leftOpen);
    QCOMPARE(describe(f.databases()), entries);
    // Exactly one error is shown, under the title "Varnel", and its text quotes the refused
    // character.
    QCOMPARE(f.prompter.errorTitles, QStringList{"Varnel"});
    QVERIFY(f.prompter.errors.value(0).contains(QLatin1String("\"|\"")));
    QCOMPARE(focused, fieldAfter);
    QCOMPARE(keptTexts, (QStringList{name, connection}));
}

void TestDatabases::pipeCheck_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("connection");
    QTest::addColumn<int>("field");
    QTest::newRow("plain") << "Sales" << "Server=s;Database=d" << int(DatabaseTextField::None);
    QTest::newRow("empty") << "" << "" << int(DatabaseTextField::None);
    QTest::newRow("name") << "|" << "" << int(DatabaseTextField::Name);
    QTest::newRow("connection, at the end") << "S" << "x|" << int(DatabaseTextField::ConnectionString);
    // When both texts hold "|", the name is reported first.
    QTest::newRow("both: name first") << "a|" << "|b" << int(DatabaseTextField::Name);
}

void TestDatabases::pipeCheck()
{
    QFETCH(QString, name);
    QFETCH(QString, connection);
    QFETCH(int, field);
    const DatabaseTextProblem problem = checkDatabaseTexts(name, connection);
    QCOMPARE(int(problem.field), field);
    // The message is empty exactly when no field is reported.
    QCOMPARE(problem.message.isEmpty(), field == int(DatabaseTextField::None));
}

void TestDatabases::escapeAndEnterDoNothing()
{
    Fixture f;
    const ModalOutcome outcome = f.withDialog(f.ui().CommandAddDatabase, [&](DatabaseDialog* d) {
        nameBox(d)->setText(QStringLiteral("N"));
        // Return and Escape in the name box, and Escape on Cancel, must neither add the entry nor
        // close the dialog.
        QTest::keyClick(nameBox(d), Qt::Key_Return);
        QTest::keyClick(nameBox(d), Qt::Key_Escape);
        QTest::keyClick(cancelButton(d), Qt::Key_Escape);
    });
    QVERIFY(outcome.leftOpen);
    QCOMPARE(f.databases().count(), 0);
}

void TestDatabases::focusOrder()
{
    LoneDialog lone;
    DatabaseDialog dialog(DatabaseDialogMode::Add, lone.context());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    QStringList order;
    // Focus starts on Cancel; five Tab presses visit all five controls in turn, and each is
    // recorded before it is left.
    for (int i = 0; i < 5; ++i) {
        order.append(QApplication::focusWidget()->objectName());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    COMPARE_LISTS(order, (QStringList{"CommandCancel", "CommandAdd", "TextDatabaseName", "ComboDatabaseType",
                                 "TextConnectionString"}));
    // The type combo does not accept typed text, so only its two listed types can be chosen.
    QVERIFY(!typeBox(&dialog)->isEditable());
}

void TestDatabases::captionsFit_data()
{
    QTest::addColumn<DatabaseDialogMode>("mode");
    QTest::newRow("Add") << DatabaseDialogMode::Add;
    QTest::newRow("Edit") << DatabaseDialogMode::Edit;
}

void TestDatabases::captionsFit()
{
    QFETCH(DatabaseDialogMode, mode);
    LoneDialog lone;
    DatabaseDialog dialog(mode, lone.context());
    // The caption check runs for both modes, since the button caption differs between Add and
    // Update.
    COMPARE_LISTS(captionsThatDoNotFit(&dialog), QStringList{});
}

void TestDatabases::databasesReachTheJobFile()
{
    Fixture f;
    auto add = [&f](const QString& name, int typeRow, const QString& connection) {
        f.withDialog(f.ui().CommandAddDatabase, [&](DatabaseDialog* d) {
            nameBox(d)->setText(name);
            typeBox(d)->setCurrentIndex(typeRow);
            connectionBox(d)->setText(connection);
            QTest::mouseClick(addButton(d), Qt::LeftButton);
        });
    };
    add(QStringLiteral("Sales"), 0, QStringLiteral("Server=s;Database=sales"));
    // An entry with an empty name is stored but must not appear in any of the three job-file lines
    // checked below.
    add(QString(), 0, QStringLiteral("unlisted"));
    add(QStringLiteral("Stock"), 1, QStringLiteral("C:\\data\\stock.mdb"));

    const QString text = BuildJobFileText(f->job(), f->appInfo());
    // In the job file, each database field is one line with values joined by "|", in entry order
    // and ending in CRLF, so Sales and Stock line up across the Database, DatabaseTypes and DSN
    // lines.
    QVERIFY2(text.contains(QLatin1String("[Database] = Sales|Stock\r\n"
                                         "[DatabaseTypes] = SQL Server|Microsoft Access\r\n"
                                         "[DSN] = Server=s;Database=sales|C:\\data\\stock.mdb\r\n")),
             qPrintable(text));
}

// A refusal in the main window names a database's part by the caption the dialog shows beside its
// box, which is also the name a screen reader reads for the box.
void TestDatabases::messagesNameThePartsAsTheDialogShowsThem()
{
    Fixture f;
    LoneDialog lone;
    DatabaseDialog dialog(DatabaseDialogMode::Add, lone.context());
    // The names come from the main form's setting names, the ones its refusal messages use for
    // each part.
    const SettingNames names = windowSettingNames(&f.form());
    const struct {
        const char* key;
        QWidget* box;
        const char* label;
    } parts[] = {{"Database", nameBox(&dialog), "LabelDatabaseName"},
                 {"DatabaseTypes", typeBox(&dialog), "Label1"},
                 {"DSN", connectionBox(&dialog), "Label2"}};
    for (const auto& part : parts) {
        const QString named = names.of(QLatin1String(part.key));
        // Each part's setting name must equal its box's accessible name, and its label must show
        // that name followed by a colon.
        QCOMPARE(named, part.box->accessibleName());
        const auto* label = dialog.findChild<QLabel*>(QLatin1String(part.label));
        QVERIFY(label);
        QCOMPARE(label->text(), named + QLatin1Char(':'));
    }
    // The DSN part is named "Connection String", not by its key.
    QCOMPARE(names.of(QStringLiteral("DSN")), QStringLiteral("Connection String"));
}

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // The look is applied to the application before any test runs, so every dialog in these tests
    // is laid out with it.
    applyVarnelLook(app);
    TestDatabases test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_databases.moc"
