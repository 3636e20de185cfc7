#pragma once
#include <QDialog>
#include <functional>

class QListWidget;
class QPushButton;

// "Select A Project": lists the job files of the program folder and, on OK, hands the chosen file's
// full path to `loadJob` (which resets the job, reads the file and refreshes the window). A double
// click on a row, and Return in the list, load the selected row as OK does.
class FormLoadProject : public QDialog {
    Q_OBJECT
public:
    using LoadJob = std::function<void(const QString& path)>;
    FormLoadProject(const QString& programFolder, LoadJob loadJob, QWidget* parent = nullptr);

    QListWidget* ListProjects() const { return listProjects_; }
    QPushButton* CommandOK() const { return commandOK_; }
    QPushButton* CommandCancel() const { return commandCancel_; }

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void selectionChanged();
    void okClicked();

    QString programFolder_;
    LoadJob loadJob_;
    QListWidget* listProjects_ = nullptr;
    QPushButton* commandOK_ = nullptr;
    QPushButton* commandCancel_ = nullptr;
};
