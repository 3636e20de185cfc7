/*
 * The log viewer dialog builds fixed-size controls in twips and loads the log once, in the
 * constructor. loadLogForViewing supplies both the bytes and the status line. Non-empty bytes go
 * into a LogTextView; empty content shows a placeholder text instead. The status is fitted onto a
 * single label line by oneLineStatus. When that changes the text, the full status, capped at
 * kLongestMeasuredStatus characters, becomes the label's tooltip. Escape is swallowed, so only
 * Close or the window's close button end the dialog.
 */
#include "results/logviewer.h"

#include "forms/formlayout.h"
#include "results/logviewer_content.h"
#include "results/logviewer_textview.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>

namespace {
// Beyond this many characters a status cannot fit one line; its middle is dropped before measuring.
constexpr qsizetype kLongestMeasuredStatus = 2000;
} // namespace

QString oneLineStatus(const QString& status, const QFontMetrics& metrics, int width)
{
    QString line = status;
    // For example, a 5000-character status becomes its first 1000 characters, an ellipsis and its
    // last 1000, which is 2001 characters to measure.
    if (line.size() > kLongestMeasuredStatus)
        line = line.left(kLongestMeasuredStatus / 2) + QChar(0x2026) + line.right(kLongestMeasuredStatus / 2);
    // CR LF is tried before the lone forms, so a CR LF pair becomes one space and not two.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    line.replace(lineBreak, QStringLiteral(" "));
    // Middle elision keeps the end of the line, where the completion answer stands, in view.
    return metrics.elidedText(line, Qt::ElideMiddle, width);
}

LogViewerDialog::LogViewerDialog(const QString& logPath, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmViewLog"));
    setWindowTitle(QStringLiteral("View Log File"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    // The controls must exist before showLog writes into logText_ and statusLabel_.
    buildControls();
    setFixedSize(twips(10395), twips(7275));
    centreWindow(this);
    connect(closeButton_, &QPushButton::clicked, this, &QDialog::accept);
    showLog(logPath);
}

void LogViewerDialog::buildControls()
{
    // Created first, so it is first in the tab order and has the focus when the dialog opens.
    closeButton_ = makeControlInTwips<QPushButton>(this, "btnClose", 9120, 6840, 1215, 375);
    closeButton_->setText(QStringLiteral("Close"));
    closeButton_->setDefault(false);

    logFrame_ = makeControlInTwips<QGroupBox>(this, "Frame1", 120, 120, 10215, 5895);
    logFrame_->setTitle(QStringLiteral("Log File Contents"));
    logText_ = makeControlInTwips<LogTextView>(logFrame_, "txtLogFileContent", 120, 240, 9975, 5535);

    statusFrame_ = makeControlInTwips<QGroupBox>(this, "Frame2", 120, 6120, 10215, 615);
    statusFrame_->setTitle(QStringLiteral("Log File Status"));
    statusLabel_ = makeControlInTwips<QLabel>(statusFrame_, "lblLogFileStatus", 120, 240, 7575, 255);
    statusLabel_->setTextFormat(Qt::PlainText);
    statusLabel_->setWordWrap(false);
    // Tab goes from Close into the log text.
    setTabOrder(closeButton_, logText_);
}

void LogViewerDialog::showLog(const QString& logPath)
{
    LogViewContent log = loadLogForViewing(logPath);
    showStatus(log.status);
    if (log.content.isEmpty())
        logText_->setPlainText(kNoLogContentText);
    else
        logText_->setContent(std::move(log.content));
}

void LogViewerDialog::showStatus(const QString& status)
{
    // status_ keeps the whole status whatever the label shows.
    status_ = status;
    statusLabel_->setText(oneLineStatus(status, statusLabel_->fontMetrics(), statusLabel_->width()));
    // Any difference, whether from elision, cutting or replaced line breaks, adds a tooltip with
    // the status up to the measuring limit.
    if (statusLabel_->text() != status)
        statusLabel_->setToolTip(status.left(kLongestMeasuredStatus));
}

void LogViewerDialog::keyPressEvent(QKeyEvent* event)
{
    // Close is not the cancel button: Escape leaves the dialog open.
    if (event->key() == Qt::Key_Escape)
        return;
    QDialog::keyPressEvent(event);
}
