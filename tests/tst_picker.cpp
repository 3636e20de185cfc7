// The folder picker on the real main window with drives of a test's making: the captions, the
// opening drive, drives that are not ready, what OK writes into the job and what Cancel leaves;
// and the drive lists of both platforms.
#include "app/application.h"
#include "app/mainform.h"
#include "picker/foldertree.h"
#include "picker/folderpickerdialog.h"
#include "platform/posix/drives_posix.h"
#include "platform/win32/api/drivename.h"
#include "support/captionfit.h"
#include "support/controls.h"
#include "support/differences.h"
#include "support/fakedrivesource.h"
#include "support/modaldriver.h"
#include "support/mainwindowharness.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {
// The picker's controls, by the names the journeys and screen readers know them by.
QComboBox* driveBox(const QWidget* dialog)
{
    // Each helper looks a control up by a fixed name, so renaming a control in the picker breaks
    // every test that reaches it through these helpers.
    return control<QComboBox>(dialog, "Drive1");
}

QPushButton* okButton(const QWidget* dialog)
{
    return control<QPushButton>(dialog, "cmdOK");
}

QPushButton* cancelButton(const QWidget* dialog)
{
    return control<QPushButton>(dialog, "cmdCancel");
}

FolderTree* folderTree(const QWidget* dialog)
{
    return control<FolderTree>(dialog, "Dir1");
}

// Opens the folder at `path` (in the platform's spelling) as a user would: each folder on the way
// down from the drive's top folder expanded in turn and found by its name, and then made current.
// False when it is not in the tree.
bool openFolder(const QWidget* dialog, const QString& path)
{
    FolderTree* tree = folderTree(dialog);
    // The first top-level item is taken as the drive's top folder. Its text must be a prefix of
    // path, so a path on another drive, or a tree with no items, returns false before anything is
    // expanded.
    QTreeWidgetItem* item = tree->topLevelItem(0);
    if (!item || !path.startsWith(item->text(0)))
        return false;
    // The part of the path after the top folder's text is split on the native separator, skipping
    // empty pieces. Example: top text "C:\t\x" and path "C:\t\x\Src\Web" give the steps "Src",
    // then "Web". A path equal to the top text gives no steps.
    for (const QString& name : path.mid(item->text(0).size()).split(QDir::separator(), Qt::SkipEmptyParts)) {
        // Each level is expanded before its children are read, as a user opens it. Children are
        // matched by their exact text, and the first match wins.
        item->setExpanded(true);
        QTreeWidgetItem* next = nullptr;
        for (int i = 0; i < item->childCount() && !next; ++i) {
            if (item->child(i)->text(0) == name)
                next = item->child(i);
        }
        if (!next)
            return false;
        item = next;
    }
    // With no steps, the top item itself becomes current, which is how a drive's top folder is
    // chosen.
    tree->setCurrentItem(item);
    return true;
}

// Three drives on temporary folders: "a:" first, then "c: [SYSTEM]" (named "C:"), then "e:".
// C: holds Src/Web and Out; the others hold one folder each.
struct Drives {
    // The temporary folders go away with the Drives object, so the fake drives last only as long
    // as the test that built it.
    QTemporaryDir a, c, e;
    FakeDriveSource source;

    Drives()
    {
        QDir(c.path()).mkpath(QStringLiteral("Src/Web"));
        QDir(c.path()).mkpath(QStringLiteral("Out"));
        QDir(a.path()).mkpath(QStringLiteral("Floppy"));
        QDir(e.path()).mkpath(QStringLiteral("Media"));
        // Each entry is text, name and root path. This order is the drive list's order, and
        // opening_data counts on it: C: sits at row 1 although A: comes first.
        source.entries = {{"a:", "A:", a.path()}, {"c: [SYSTEM]", "C:", c.path()}, {"e:", "E:", e.path()}};
    }
    QString on(const QTemporaryDir& drive, const QString& folder = QString()) const
    {
        // Gives the native spelling, the form the tree's texts and the captions are compared
        // against. An empty folder gives the drive's own top folder.
        return QDir::toNativeSeparators(folder.isEmpty() ? drive.path() : drive.filePath(folder));
    }
};

struct Fixture {
    Drives drives;
    // The window is declared after drives because members are built in declaration order and the
    // window is handed a pointer to drives.source. The window is also shown.
    MainWindowHarness window{{.drives = &drives.source, .show = true}};

    bool refreshed() const { return window.refreshed(); }
    QPushButton* button(const QString& mode)
    {
        MainFormUi& ui = window.ui();
        if (mode == QLatin1String("InputFolder"))
            return ui.CommandAddInputFolder;
        // Any mode other than the two named ones, a misspelt one included, gets the output
        // folder's button.
        return mode == QLatin1String("ComponentFolder") ? ui.CommandAddComponentFolder : ui.CommandOutputFolder;
    }
    ModalOutcome withPicker(const QString& mode, const std::function<void(FolderPickerDialog*)>& act)
    {
        QPushButton* command = button(mode);
        // The mode's button is clicked and act runs on the dialog that opens. A QVERIFY in the
        // inner lambda returns only from that lambda, so a dialog of another type skips act but
        // still fails the test.
        return driveModal([command] { QTest::mouseClick(command, Qt::LeftButton); },
                          [&act](QDialog* d) {
                              auto* picker = qobject_cast<FolderPickerDialog*>(d);
                              QVERIFY(picker);
                              act(picker);
                          });
    }
    // The job's three folder settings, for before-and-after comparisons.
    QStringList folders()
    {
        const JobSettings& job = window.job();
        // Lists are joined with ';' so that each setting compares as one string. An empty list and
        // an empty output folder both give "".
        return {job.list(Field::InputFolder).join(QLatin1Char(';')), job.list(Field::ComponentPath).join(QLatin1Char(';')),
                job.text(Field::OutputFolder)};
    }
};

QString treeRoot(const FolderPickerDialog* picker)
{
    const QTreeWidgetItem* top = folderTree(picker)->topLevelItem(0);
    // Empty when the tree has no top item, which is what opening expects for a drive that is not
    // ready.
    return top ? top->text(0) : QString();
}
} // namespace

class TestPicker : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void opening_data();
    void opening();
    void okWritesTheFolder_data();
    void okWritesTheFolder();
    void driveNotReadyThenReady();
    void cancelAndCloseBoxChangeNothing_data();
    void cancelAndCloseBoxChangeNothing();
    void escapeDoesNotClose();
    void captionsFit();
    void driveNameRule_data();
    void driveNameRule();
    void volumesToDrives_data();
    void volumesToDrives();
    void posixReadiness_data();
    void posixReadiness();
    void systemReadiness();
    void folderWithLineBreakIsRefused_data();
    void folderWithLineBreakIsRefused();
};

void TestPicker::opening_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QStringList>("driveNames"); // the names the drive list holds, in order
    QTest::addColumn<QString>("notReady");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("driveRow");
    QTest::addColumn<bool>("okEnabled");

    // Rows with driveRow 1 expect C: to be chosen first, even though A: is first in the list.
    const QStringList all{"A:", "C:", "E:"};
    QTest::newRow("input, C: second") << "InputFolder" << all << "" << "Select Input Folder" << 1 << true;
    QTest::newRow("component") << "ComponentFolder" << all << "" << "Select Component Folder" << 1 << true;
    QTest::newRow("output") << "OutputFolder" << all << "" << "Select Output Folder" << 1 << true;
    // With C: filtered out, the picker opens on the first drive left, A: at row 0.
    QTest::newRow("no C: opens on the first") << "InputFolder" << QStringList{"A:", "E:"} << ""
                                              << "Select Input Folder" << 0 << true;
    // C: is still chosen at row 1, but the caption says it is not ready, OK is disabled and the
    // tree has no top item.
    QTest::newRow("C: not ready") << "OutputFolder" << all << "C:" << "Drive C: is not ready" << 1 << false;
}

void TestPicker::opening()
{
    QFETCH(QString, mode);
    QFETCH(QStringList, driveNames);
    QFETCH(QString, notReady);
    QFETCH(QString, caption);
    QFETCH(int, driveRow);
    QFETCH(bool, okEnabled);

    Fixture f;
    // Drops every fixture drive whose name is not in driveNames. The rest keep their order, so
    // driveRow indexes the very list the picker gets.
    f.drives.source.entries.removeIf([&](const DriveEntry& d) { return !driveNames.contains(d.name); });
    // In rows with no not-ready drive, this holds only an empty name, which matches none of the
    // drives.
    f.drives.source.notReady = {notReady};
    // Read from the same filtered list before the picker opens. A top folder is expected only when
    // OK is enabled.
    const QString expectedRoot = okEnabled ? QDir::toNativeSeparators(f.drives.source.entries[driveRow].rootPath)
                                           : QString();
    QString shownCaption, root;
    int row = -1;
    bool ok = false;
    f.withPicker(mode, [&](FolderPickerDialog* p) {
        shownCaption = p->windowTitle();
        row = driveBox(p)->currentIndex();
        ok = okButton(p)->isEnabled();
        root = treeRoot(p);
        // Every row ends with Cancel, so no row writes to the job.
        QTest::mouseClick(cancelButton(p), Qt::LeftButton);
    });
    QCOMPARE(shownCaption, caption);
    QCOMPARE(row, driveRow);
    QCOMPARE(ok, okEnabled);
    QCOMPARE(root, expectedRoot);
}

void TestPicker::okWritesTheFolder_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QStringList>("before");  // input folders; component folders; output folder
    QTest::addColumn<QString>("folder");      // on drive C:, empty for its top folder
    QTest::addColumn<QStringList>("after");   // "%C" stands for the chosen folder's full path

    const QStringList some{"X:\\in", "X:\\comp", "X:\\out"};
    QTest::newRow("input appended") << "InputFolder" << some << "Src/Web" << QStringList{"X:\\in;%C", "X:\\comp", "X:\\out"};
    // The job already holds the chosen folder as its only input folder. OK appends it again rather
    // than skipping it.
    QTest::newRow("input duplicate appended") << "InputFolder" << QStringList{"%C", "", ""} << "Src"
                                              << QStringList{"%C;%C", "", ""};
    QTest::newRow("component appended") << "ComponentFolder" << some << "Out"
                                        << QStringList{"X:\\in", "X:\\comp;%C", "X:\\out"};
    QTest::newRow("output replaced") << "OutputFolder" << some << "Out" << QStringList{"X:\\in", "X:\\comp", "%C"};
    // An empty folder means C:'s top folder, chosen without opening anything in the tree.
    QTest::newRow("top folder of the drive") << "OutputFolder" << some << "" << QStringList{"X:\\in", "X:\\comp", "%C"};
}

void TestPicker::okWritesTheFolder()
{
    QFETCH(QString, mode);
    QFETCH(QStringList, before);
    QFETCH(QString, folder);
    QFETCH(QStringList, after);

    Fixture f;
    const QString chosen = f.drives.on(f.drives.c, folder);
    // Turns each "%C" into the chosen folder's native path, so the rows can be written before the
    // temporary folders exist. Example: "%C;%C" becomes that path twice, joined by ';'.
    auto expand = [&chosen](QStringList texts) { return texts.replaceInStrings(QStringLiteral("%C"), chosen); };
    before = expand(before);
    JobSettings& job = f.window->job();
    // The ';'-joined columns are split back, skipping empty pieces, so "" sets an empty list. The
    // output folder is set from its text as it stands.
    job.setList(Field::InputFolder, before[0].split(QLatin1Char(';'), Qt::SkipEmptyParts));
    job.setList(Field::ComponentPath, before[1].split(QLatin1Char(';'), Qt::SkipEmptyParts));
    job.setText(Field::OutputFolder, before[2]);
    // Paired with refreshed() below: after this mark, OK is expected to make refreshed() true,
    // while Cancel in cancelAndCloseBoxChangeNothing leaves it false.
    f.window.markRefresh();

    QString caption;
    const ModalOutcome outcome = f.withPicker(mode, [&](FolderPickerDialog* p) {
        // The caption is compared only when a folder was opened, because it then shows that
        // folder's path.
        if (!folder.isEmpty())
            QVERIFY(openFolder(p, chosen));
        caption = p->windowTitle();
        QTest::mouseClick(okButton(p), Qt::LeftButton);
    });
    QVERIFY(!outcome.leftOpen);
    if (!folder.isEmpty())
        QCOMPARE(caption, chosen);
    QCOMPARE(f.folders(), expand(after));
    QVERIFY(f.refreshed());
    // The window's input list must have as many rows as the job's list has after the append.
    QCOMPARE(f.window->ui().ListInputFolders->count(), job.list(Field::InputFolder).size());
}

void TestPicker::driveNotReadyThenReady()
{
    Fixture f;
    f.drives.source.notReady = {QStringLiteral("A:")};
    QStringList captions;
    QList<bool> okStates;
    QStringList roots, current;
    auto note = [&](FolderPickerDialog* p) {
        captions.append(p->windowTitle());
        okStates.append(okButton(p)->isEnabled());
        roots.append(treeRoot(p));
        current.append(folderTree(p)->currentFolder());
    };
    const ModalOutcome outcome = f.withPicker(QStringLiteral("InputFolder"), [&](FolderPickerDialog* p) {
        // The tree first shows C:'s Src. Switching to A:, which is not ready, keeps C:'s tree and
        // current folder (see roots and current below), sets the not-ready caption and disables
        // OK.
        openFolder(p, f.drives.on(f.drives.c, QStringLiteral("Src")));
        driveBox(p)->setCurrentIndex(0); // A:, not ready
        note(p);
        // Opening a folder on the C: tree still shown makes its path the caption. OK stays
        // disabled while A: is the selected drive.
        openFolder(p, f.drives.on(f.drives.c, QStringLiteral("Src/Web")));
        note(p);
        // Choosing E: replaces the tree with E:'s top folder and enables OK. OK then adds that top
        // folder as the only input folder.
        driveBox(p)->setCurrentIndex(2); // E:, ready
        note(p);
        QTest::mouseClick(okButton(p), Qt::LeftButton);
    });
    QVERIFY(!outcome.leftOpen);
    const QString cRoot = f.drives.on(f.drives.c), eRoot = f.drives.on(f.drives.e);
    QCOMPARE(captions, (QStringList{"Drive A: is not ready", f.drives.on(f.drives.c, QStringLiteral("Src/Web")),
                                    "Select a folder on drive E:"}));
    QCOMPARE(okStates, (QList<bool>{false, false, true}));
    QCOMPARE(roots, (QStringList{cRoot, cRoot, eRoot}));
    // Only the first note is checked here: the switch to A: left Src current.
    QCOMPARE(current.first(), f.drives.on(f.drives.c, QStringLiteral("Src")));
    QCOMPARE(f.window->job().list(Field::InputFolder), QStringList{eRoot});
}

void TestPicker::cancelAndCloseBoxChangeNothing_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<bool>("closeBox");
    for (const char* mode : {"InputFolder", "ComponentFolder", "OutputFolder"}) {
        QTest::addRow("%s, Cancel", mode) << mode << false;
        QTest::addRow("%s, close box", mode) << mode << true;
    }
}

void TestPicker::cancelAndCloseBoxChangeNothing()
{
    QFETCH(QString, mode);
    QFETCH(bool, closeBox);

    Fixture f;
    // One input folder is set, so "nothing changes" is checked against a list that is not empty.
    f.window->job().appendToList(Field::InputFolder, QStringLiteral("X:\\in"));
    f.window.markRefresh();
    const QStringList before = f.folders();
    const ModalOutcome outcome = f.withPicker(mode, [&](FolderPickerDialog* p) {
        // A folder is opened first, so the check covers a selection that was made but never
        // confirmed.
        openFolder(p, f.drives.on(f.drives.c, QStringLiteral("Out")));
        if (closeBox)
            p->close();
        else
            QTest::mouseClick(cancelButton(p), Qt::LeftButton);
    });
    // shown confirms that the picker did open, so the unchanged folders are not merely the result
    // of no dialog at all.
    QVERIFY(outcome.shown);
    QVERIFY(!outcome.leftOpen);
    QCOMPARE(f.folders(), before);
    // Unlike okWritesTheFolder, the mark set above must still be unrefreshed.
    QVERIFY(!f.refreshed());
}

void TestPicker::escapeDoesNotClose()
{
    Fixture f;
    const ModalOutcome outcome = f.withPicker(QStringLiteral("OutputFolder"), [](FolderPickerDialog* p) {
        // Escape goes to both the tree and the Cancel button. leftOpen shows that neither closed
        // the picker, and the output folder stays empty.
        QTest::keyClick(folderTree(p), Qt::Key_Escape);
        QTest::keyClick(cancelButton(p), Qt::Key_Escape);
    });
    QVERIFY(outcome.leftOpen);
    QVERIFY(f.window->job().text(Field::OutputFolder).isEmpty());
}

void TestPicker::captionsFit()
{
    Drives drives;
    // Built directly with the three test drives, without the main window, because only the
    // captions' room is checked.
    FolderPickerDialog picker(PickerMode::InputFolder, &drives.source);
    // An empty list means every caption fits.
    COMPARE_LISTS(captionsThatDoNotFit(&picker), QStringList{});
}

void TestPicker::driveNameRule_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("name");
    QTest::newRow("lower case") << "c:" << "C:";
    // The name is the text before the first space, upper-cased, so a bracketed label or share is
    // dropped.
    QTest::newRow("volume label") << "c: [System]" << "C:";
    QTest::newRow("share name") << "z: [\\\\server\\share]" << "Z:";
    QTest::newRow("already upper case") << "D:" << "D:";
    // Without a space the whole text is taken and upper-cased, the part after the colon included.
    QTest::newRow("no space: taken whole") << "e:data" << "E:DATA";
    QTest::newRow("empty") << "" << "";
}

void TestPicker::driveNameRule()
{
    QFETCH(QString, text);
    QFETCH(QString, name);
    // Goes through std::wstring because driveNameFromEntry takes and returns wide strings.
    QCOMPARE(QString::fromStdWString(driveNameFromEntry(text.toStdWString())), name);
}

void TestPicker::volumesToDrives_data()
{
    QTest::addColumn<QStringList>("volumes"); // "mount point#label#file system"
    QTest::addColumn<QStringList>("drives");  // "text#name#root"

    // The root volume is listed first wherever it stands in the input. A label is shown in
    // brackets only in the text, and name and root keep the mount point's case.
    QTest::newRow("root first, label shown, case kept")
        << QStringList{"/media/Stick#STICK#vfat", "/#root#ext4", "/home##ext4"}
        << QStringList{"/ [root]#/#/", "/media/Stick [STICK]#/media/Stick#/media/Stick", "/home#/home#/home"};
    // Two-part entries such as "/#ext4" carry no label (see the parsing below). The proc, cgroup2
    // and squashfs volumes are dropped.
    QTest::newRow("pseudo file systems left out")
        << QStringList{"/#ext4", "/proc##proc", "/sys/fs/cgroup##cgroup2", "/snap/core/1##squashfs", "/data##xfs"}
        << QStringList{"/#/#/", "/data#/data#/data"};
    // With no root volume given, "/" is still listed first, and a mount point given twice is
    // listed once.
    QTest::newRow("root without a volume, repeats once") << QStringList{"/mnt/a##ext4", "/mnt/a##ext4"}
                                                         << QStringList{"/#/#/", "/mnt/a#/mnt/a#/mnt/a"};
}

void TestPicker::volumesToDrives()
{
    QFETCH(QStringList, volumes);
    QFETCH(QStringList, drives);
    QList<VolumeFacts> facts;
    for (const QString& v : volumes) {
        const QStringList parts = v.split(QLatin1Char('#'));
        // Three parts give the mount point, the label and the file system. With two parts there is
        // no label, and the last part is taken as the file system.
        facts.append(VolumeFacts{parts.value(0), parts.size() == 3 ? parts.value(1) : QString(), parts.last()});
    }
    QStringList listed;
    for (const DriveEntry& d : drivesFromVolumes(facts))
        listed.append(d.text + QLatin1Char('#') + d.name + QLatin1Char('#') + d.rootPath);
    QCOMPARE(listed, drives);
}

void TestPicker::posixReadiness_data()
{
    // A mount table of "path#ready" entries (ready: 1 or 0), and the drive asked about.
    QTest::addColumn<QStringList>("mountTable");
    QTest::addColumn<QString>("drive");
    QTest::addColumn<bool>("ready");
    const QStringList chroot{"/media/stick#1", "/media/card#0"}; // "/" is no mount point here
    QTest::newRow("/ that is no mount point") << chroot << "/" << true;
    QTest::newRow("/ with an empty mount table") << QStringList{} << "/" << true;
    // "/" counts as ready even where the table marks it as not ready.
    QTest::newRow("/ listed as not ready") << QStringList{"/#0"} << "/" << true;
    QTest::newRow("mounted volume") << chroot << "/media/stick" << true;
    QTest::newRow("volume that cannot be read") << chroot << "/media/card" << false;
    // A path missing from the table is not ready, even if a folder exists there.
    QTest::newRow("volume gone: a plain folder now") << chroot << "/media/cdrom" << false;
    // Readiness belongs to mount points only: a folder below a ready mount point is not itself
    // ready.
    QTest::newRow("folder below a mount point") << chroot << "/media/stick/photos" << false;
}

void TestPicker::posixReadiness()
{
    QFETCH(QStringList, mountTable);
    QFETCH(QString, drive);
    QFETCH(bool, ready);
    QList<VolumeFacts> volumes;
    for (const QString& entry : mountTable)
        volumes.append(VolumeFacts{entry.section(QLatin1Char('#'), 0, 0), {}, QStringLiteral("ext4"),
                                   entry.section(QLatin1Char('#'), 1) == QLatin1String("1")});
    // The source reads its volumes from this lambda, which returns the copied table.
    const PosixDriveSource source([volumes] { return volumes; });
    QCOMPARE(source.isReady(drive), ready);
    // In every row, the empty table included, the first drive is "/".
    QCOMPARE(source.drives().first().name, QStringLiteral("/"));
}

void TestPicker::systemReadiness()
{
    // Built without a volume function, so these checks run on the mounts of the machine running
    // the test.
    PosixDriveSource source;
    const QList<DriveEntry> drives = source.drives();
    QVERIFY(!drives.isEmpty());
    QCOMPARE(drives.first().name, QStringLiteral("/"));
    QVERIFY(source.isReady(QStringLiteral("/")));
    // A folder that is no mount point lies on another volume: it is not a drive that could be ready.
    QTemporaryDir plainFolder;
    QVERIFY(!source.isReady(plainFolder.path()));
    // A path that does not exist is not ready either.
    QVERIFY(!source.isReady(QStringLiteral("/no/such/mount/point")));
}

void TestPicker::folderWithLineBreakIsRefused_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("folder"); // on drive C:
    // The line break, here "\r\n", is in the chosen folder's own name.
    QTest::newRow("its own name") << "InputFolder" << "Line\r\nBreak";
    // The line break is only in a parent folder's name, and the folder is still refused.
    QTest::newRow("a folder above it") << "OutputFolder" << "Line\nBreak/Inner";
}

void TestPicker::folderWithLineBreakIsRefused()
{
    QFETCH(QString, mode);
    QFETCH(QString, folder);
    Fixture f;
    // Whether such a name can be made depends on the file system, so making it is checked first.
    QVERIFY(QDir(f.drives.c.path()).mkpath(folder));
    const QString refused = f.drives.on(f.drives.c, folder);
    const QString fine = f.drives.on(f.drives.c, QStringLiteral("Out"));
    const QStringList before = f.folders();
    bool stayedOpen = false;
    const ModalOutcome outcome = f.withPicker(mode, [&](FolderPickerDialog* p) {
        QVERIFY(openFolder(p, refused));
        QTest::mouseClick(okButton(p), Qt::LeftButton);
        // Read right after OK, inside the callback: the picker must still be open after refusing
        // the folder.
        stayedOpen = p->isVisible();
        // Nothing was written, and another folder can still be chosen.
        QCOMPARE(f.folders(), before);
        QVERIFY(openFolder(p, fine));
        QTest::mouseClick(okButton(p), Qt::LeftButton);
    });
    QVERIFY(stayedOpen);
    QVERIFY(!outcome.leftOpen);
    // Exactly one error was shown, with this title.
    QCOMPARE(f.window.prompter.errorTitles, QStringList{QStringLiteral("Varnel")});
    QVERIFY2(f.window.prompter.errors.first().contains(QStringLiteral("line break")), qPrintable(f.window.prompter.errors.first()));
    // In the message, line breaks are shown as U+21B5 arrows. "\r\n" is replaced first, becoming
    // two arrows, and then each remaining "\n" becomes one arrow.
    QVERIFY(f.window.prompter.errors.first().contains(QString(refused).replace(QLatin1String("\r\n"), QStringLiteral("\u21B5\u21B5"))
                                                   .replace(QLatin1Char('\n'), QChar(0x21B5))));
    // The folder chosen after the refusal was written as usual.
    QVERIFY(f.folders().contains(fine));
}

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    applyVarnelLook(app);
    TestPicker test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_picker.moc"
