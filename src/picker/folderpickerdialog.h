#pragma once
#include "picker/pickermode.h"
#include "platform/drives.h"

#include <QDialog>

class FolderTree;
class Prompter;
class QComboBox;
class QPushButton;

// The folder picker: a drive list, the folder tree of the selected drive, OK and Cancel. It opens
// on drive "C:" where there is one, else on the first drive listed. After OK (an accepted dialog)
// chosenFolder() holds the current folder's full path; Cancel and the close box only close. A folder
// whose path holds a line break cannot stand on its line of the job file: OK refuses it with a
// message (through the prompter, when one is set) and the picker stays open.
class FolderPickerDialog : public QDialog {
    Q_OBJECT
public:
    FolderPickerDialog(PickerMode mode, const DriveSource* drives, QWidget* parent = nullptr);

    void setPrompter(Prompter* prompter, const QString& messageTitle);
    QString chosenFolder() const { return chosen_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildControls();
    void openOnFirstDrive();
    void driveChanged(int index);
    bool moveToDrive(int index);
    QString driveName(int index) const;
    void okClicked();

    const DriveSource* drives_;
    Prompter* prompter_ = nullptr;
    QString messageTitle_;
    QList<DriveEntry> driveList_;
    QString chosen_;
    FolderTree* dir_ = nullptr;
    QComboBox* drive_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
};
