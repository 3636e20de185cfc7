#pragma once
#include "databases/databasecontext.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

// The dialog through which one database entry is added (Add mode) or edited (Edit mode). Its
// opening steps run in the constructor; Add/Update stores the entry, refreshes the main window and
// closes; Cancel and the close box only close.
class DatabaseDialog : public QDialog {
    Q_OBJECT
public:
    DatabaseDialog(DatabaseDialogMode mode, DatabaseCommandContext context,
                    QWidget* parent = nullptr);


protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildControls();
    void showEntryToEdit();
    void addOrUpdate();
    bool textsCanBeStored();

    DatabaseDialogMode mode_;
    DatabaseCommandContext context_;
    QLineEdit* name_ = nullptr;
    QComboBox* type_ = nullptr;
    QLineEdit* connection_ = nullptr;
    QPushButton* add_ = nullptr;
    QPushButton* cancel_ = nullptr;
};
