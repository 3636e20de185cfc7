#pragma once
#include <QDialog>

class LogTextView;
class QGroupBox;
class QLabel;
class QPushButton;

// The log viewer: the job's log file, read afresh when the dialog opens, with a one-line summary of
// the time taken and whether the documentation was completed. Edits in the text stay in the box.
class LogViewerDialog : public QDialog {
    Q_OBJECT
public:
    LogViewerDialog(const QString& logPath, QWidget* parent = nullptr);

    // The status as the summary rules give it; the label shows it on its one line.
    QString status() const { return status_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildControls();
    void showLog(const QString& logPath);
    void showStatus(const QString& status);

    QGroupBox* logFrame_ = nullptr;
    QGroupBox* statusFrame_ = nullptr;
    LogTextView* logText_ = nullptr;
    QLabel* statusLabel_ = nullptr;
    QPushButton* closeButton_ = nullptr;
    QString status_;
};

// A status line as a one-line label of `width` pixels shows it: line breaks as spaces and, when too
// long, shortened in the middle so that the completion answer at its end stays in sight.
QString oneLineStatus(const QString& status, const QFontMetrics& metrics, int width);
