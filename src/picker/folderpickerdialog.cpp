/*
 * Builds a folder picker from a drive drop-down, a FolderTree and OK and Cancel buttons, all
 * placed in twips. The constructor builds the controls, fills the drive list and opens a drive,
 * and only then connects the signals. Picking a drive moves the tree only when the DriveSource
 * reports that drive ready, and OK is enabled only in that case. The window title follows the
 * tree's current folder, or names a drive that is not ready. OK turns away a path that holds a
 * line break, with a message when a Prompter is set; otherwise it stores the path and accepts.
 */
#include "picker/folderpickerdialog.h"

#include "picker/foldertree.h"
#include "picker/pickermode.h"
#include "forms/formlayout.h"
#include "text/linebreaks.h"
#include "platform/prompter.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QStyle>

#include <algorithm>

namespace {
// Compared with each DriveEntry's name, not with its text or root path.
const QString kOpeningDrive = QStringLiteral("C:");

QString notReadyCaption(const QString& driveName)
{
    return QStringLiteral("Drive ") + driveName + QStringLiteral(" is not ready");
}

// Only the left edge differs between the two buttons; the other three numbers are the same for
// both, and 4320 is also the second number given for the drive list.
QPushButton* makeButton(QWidget* parent, const char* name, const char* caption, int left)
{
    auto* button = new QPushButton(QString::fromLatin1(caption), parent);
    button->setObjectName(QString::fromLatin1(name));
    placeInTwips(button, left, 4320, 1455, 375);
    // Neither button answers Enter or Escape on its own.
    button->setAutoDefault(false);
    return button;
}
} // namespace

FolderPickerDialog::FolderPickerDialog(PickerMode mode, const DriveSource* drives, QWidget* parent)
    : QDialog(parent), drives_(drives)
{
    setObjectName(QStringLiteral("frmFileManager"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
                   | Qt::WindowCloseButtonHint);
    buildControls();
    setClientAreaInTwips(this, 5595, 4755);
    centreWindow(this);

    setWindowTitle(pickerCaption(mode));
    openOnFirstDrive();
    // These connections come after openOnFirstDrive, so its setCurrentIndex does not run
    // driveChanged. The tree's first folderChanged from showDrive also does not replace the mode
    // caption.
    connect(drive_, &QComboBox::currentIndexChanged, this, &FolderPickerDialog::driveChanged);
    connect(dir_, &FolderTree::folderChanged, this, &QWidget::setWindowTitle);
    connect(ok_, &QPushButton::clicked, this, &FolderPickerDialog::okClicked);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

void FolderPickerDialog::buildControls()
{
    dir_ = new FolderTree(this);
    dir_->setObjectName(QStringLiteral("Dir1"));
    dir_->setAccessibleName(QStringLiteral("Folders"));
    placeInTwips(dir_, 120, 120, 5415, 4065);
    drive_ = new QComboBox(this);
    drive_->setObjectName(QStringLiteral("Drive1"));
    drive_->setEditable(false);
    drive_->setAccessibleName(QStringLiteral("Drives"));
    placeInTwips(drive_, 120, 4320, 2295, 315);
    ok_ = makeButton(this, "cmdOK", "OK", 2520);
    cancel_ = makeButton(this, "cmdCancel", "Cancel", 4080);

    // Tab runs from the tree to the drive list, then OK, then Cancel; focus starts in the tree.
    setTabOrder(dir_, drive_);
    setTabOrder(drive_, ok_);
    setTabOrder(ok_, cancel_);
    dir_->setFocus();
}

// The drive list starts on the opening drive, so opening is no drive change: the caption keeps
// naming the mode unless that drive cannot be read.
void FolderPickerDialog::openOnFirstDrive()
{
    // Without a DriveSource the list stays empty: no items are added and no drive is shown.
    if (drives_)
        driveList_ = drives_->drives();
    if (driveList_.isEmpty())
        return;
    for (const DriveEntry& drive : driveList_)
        drive_->addItem(drive.text);
    // Mount points can be longer than the fixed drop-down is wide; the open list shows them whole.
    drive_->view()->setMinimumWidth(drive_->view()->sizeHintForColumn(0)
                                    + style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 8);
    const auto c = std::find_if(driveList_.cbegin(), driveList_.cend(),
                                [](const DriveEntry& drive) { return drive.name == kOpeningDrive; });
    // Falls back to the first entry when none is named C:. For example, with [D:, C:] it opens
    // index 1; with [D:, E:] it opens index 0.
    const int opening = c == driveList_.cend() ? 0 : int(c - driveList_.cbegin());
    drive_->setCurrentIndex(opening);
    if (!moveToDrive(opening))
        setWindowTitle(notReadyCaption(driveName(opening)));
}

// QList::value returns a default DriveEntry for an index out of range, so -1 gives an empty name.
QString FolderPickerDialog::driveName(int index) const
{
    return driveList_.value(index).name;
}

// Moves the tree to the drive when it is ready; a drive that is not keeps the tree where it was.
bool FolderPickerDialog::moveToDrive(int index)
{
    // No source, or index -1 (which the drop-down reports when it is cleared), counts as not
    // ready. OK is disabled until a ready drive is picked.
    const bool ready = drives_ && index >= 0 && drives_->isReady(driveName(index));
    if (ready)
        dir_->showDrive(driveList_[index].rootPath);
    ok_->setEnabled(ready);
    return ready;
}

void FolderPickerDialog::driveChanged(int index)
{
    if (moveToDrive(index))
        setWindowTitle(QStringLiteral("Select a folder on drive ") + driveName(index));
    else
        setWindowTitle(notReadyCaption(driveName(index)));
}

// Without a prompter, a refused folder shows no message, but the dialog still stays open.
void FolderPickerDialog::setPrompter(Prompter* prompter, const QString& messageTitle)
{
    prompter_ = prompter;
    messageTitle_ = messageTitle;
}

void FolderPickerDialog::okClicked()
{
    const QString folder = dir_->currentFolder();
    // withVisibleLineBreaks makes the breaks readable in the message. Focus goes back to the tree
    // so the user can pick another folder.
    if (containsLineBreak(folder)) {
        if (prompter_)
            prompter_->showError(this, messageTitle_,
                                 QStringLiteral("The folder \"%1\" cannot be used: its path holds a line break, and a "
                                                "job file keeps each folder on one line. Please choose another folder.")
                                     .arg(withVisibleLineBreaks(folder)));
        dir_->setFocus();
        return;
    }
    // chosen_ is set only here, so after Cancel or the close box chosenFolder() stays empty.
    chosen_ = folder;
    accept();
}

void FolderPickerDialog::keyPressEvent(QKeyEvent* event)
{
    // Escape is no shortcut for Cancel here; QDialog would otherwise close on it.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
