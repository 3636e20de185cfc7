#pragma once
#include "job/appinfo.h"

#include <QDialog>

class QLabel;
class QPushButton;
class Shell;

// The About box: the program's icon, title, version and description, and the product page, which
// opens in the browser when clicked. Loaded afresh for every showing; OK (or Enter or Esc) closes it.
class AboutDialog : public QDialog {
    Q_OBJECT
public:
    AboutDialog(const AppInfo& info, Shell& shell, QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildControls();
    void showTexts();

    AppInfo info_;
    Shell& shell_;
    QLabel* iconLabel_ = nullptr;
    QLabel* titleLabel_ = nullptr;
    QLabel* versionLabel_ = nullptr;
    QLabel* descriptionLabel_ = nullptr;
    QLabel* productPageLabel_ = nullptr;
    QPushButton* okButton_ = nullptr;
};
