#pragma once
#include <QDialog>
#include <functional>

class QListWidget;
class QPushButton;

// "Select A Project": lists the job files of the program folder and, on OK, hands the chosen file's
// full path to `loadJob` (which resets the job, reads the file and refreshes the window). Return or
// keypad Enter in the list loads the selected row as OK does; a double click on a row only selects it.
class LoadJobDialog : public QDialog {
    Q_OBJECT
public:
    using LoadJob = std::function<void(const QString& path)>;
    LoadJobDialog(const QString& programFolder, LoadJob loadJob, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void selectionChanged();
    void okClicked();

    QString programFolder_;
    LoadJob loadJob_;
    QListWidget* projectList_ = nullptr;
    QPushButton* okButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
};

// Fills `list` with the jobs of `folder` (jobFilesIn); each row keeps its file's own name
// (Qt::UserRole), so a file named in capitals is found again on a file system that tells cases apart.
void ListJobFiles(QListWidget* list, const QString& folder);
