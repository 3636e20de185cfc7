#pragma once
#include "logview/core/backgroundjob.h"
#include "platform/sharedfile.h"
#include "text/codepage.h"

#include <QDialog>

#include <memory>

class LogFindBar;
class LogFollower;
struct LogSummary;
class LogScan;
class LogTextView;
class QGroupBox;
class QLabel;
class QPushButton;

// The log viewer: the job's log file, read afresh when the dialog opens, with a one-line summary of
// the time taken and whether the documentation was completed, and Find (Ctrl+F, F3, Shift+F3).
// Edits in the text stay in the box. A large log is read, scanned and summarised off the window's
// thread; what the dialog shows is the same as if it had read it in one go. While it is open it
// follows the log (LogFollower): what the engine appends comes in below, the status follows, and a
// log written afresh or deleted shows as if the dialog had been opened on it again.
class LogViewerDialog : public QDialog {
    Q_OBJECT
public:
    // A log larger than `inlineBytes` is scanned and summarised off the window's thread. A log that
    // is not UTF-8 reads in `codePage`, the one its engine writes (engineCodePage).
    static constexpr qint64 kInlineBytes = 4 << 20;
    LogViewerDialog(const QString& logPath, const CodePage& codePage, QWidget* parent = nullptr,
                    qint64 inlineBytes = kInlineBytes);
    ~LogViewerDialog() override;

    // The status as the summary rules give it; the label shows it on its one line. Empty until the
    // summary of a large log is known.
    QString status() const { return status_; }
    // The first screen of the log has been painted and its summary is shown.
    bool isReady() const { return statusShown_ && textShown_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildControls();
    void buildFind();
    void showLog();
    void showAbsent(const QString& status, const FileStamp& stamp);
    void showStatus(const QString& status);
    void followStatus(const LogSummary& summary);
    void noteUnreadableCharset(const std::shared_ptr<LogScan>& scan);
    void openFind();
    void findAgain(bool backwards);
    void findFinished(bool found, bool wrapped);

    QGroupBox* logFrame_ = nullptr;
    QGroupBox* statusFrame_ = nullptr;
    LogTextView* logText_ = nullptr;
    LogFindBar* findBar_ = nullptr;
    QLabel* statusLabel_ = nullptr;
    QPushButton* closeButton_ = nullptr;
    LogFollower* follower_ = nullptr;
    QString logPath_;
    CodePage codePage_;
    qint64 inlineBytes_ = kInlineBytes;
    QString status_;
    bool statusShown_ = false;
    bool textShown_ = false;
    bool findBackwards_ = false;
    BackgroundJob summary_;
    BackgroundJob charsetCheck_;
};

// A status line as a one-line label of `width` pixels shows it: line breaks as spaces and, when too
// long, shortened in the middle so that the completion answer at its end stays in sight.
QString oneLineStatus(const QString& status, const QFontMetrics& metrics, int width);
