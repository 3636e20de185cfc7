#pragma once
#include "job/jobsettings.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QStringList>
#include <array>

class QAbstractButton;
class QComboBox;
class QLineEdit;
class QListWidget;
class QWidget;

// Binds every setting of the job to its controls under a window, found by objectName as the field
// table names them: a user's edit goes to the job, and every change of the job shows in the
// controls. A control that is missing or of another kind than its setting needs is a fault of the
// program, not of the user: the binder stops the program with a message naming it.
class JobControlBinder : public QObject {
    Q_OBJECT
public:
    JobControlBinder(JobSettings& job, QWidget* root);

    // The problems with root's controls, one line each, naming the control and the type expected;
    // empty when every setting finds its controls.
    static QStringList checkControls(const QWidget* root);

    // Shows the job's value of f in its controls.
    void showField(Field f);

private:
    // The controls of one setting; only the member its kind needs is set.
    struct Controls {
        QLineEdit* edit = nullptr;
        QListWidget* list = nullptr;
        QComboBox* combo = nullptr;
        QList<QAbstractButton*> buttons;
    };

    void findControls(const FieldInfo& info, const QHash<QString, QWidget*>& named);
    void connectControls(const FieldInfo& info);
    void connectChoice(const FieldInfo& info);
    void showChoice(Field f);

    JobSettings& job_;
    std::array<Controls, kFieldCount> controls_;
};
