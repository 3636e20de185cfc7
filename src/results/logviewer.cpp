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
    if (line.size() > kLongestMeasuredStatus)
        line = line.left(kLongestMeasuredStatus / 2) + QChar(0x2026) + line.right(kLongestMeasuredStatus / 2);
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    line.replace(lineBreak, QStringLiteral(" "));
    return metrics.elidedText(line, Qt::ElideMiddle, width);
}

FormViewLog::FormViewLog(const QString& logPath, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmViewLog"));
    setWindowTitle(QStringLiteral("View Log File"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    buildControls();
    setFixedSize(twips(10395), twips(7275));
    centreWindow(this);
    connect(btnClose_, &QPushButton::clicked, this, &QDialog::accept);
    showLog(logPath);
}

void FormViewLog::buildControls()
{
    // Created first, so it is first in the tab order and has the focus when the dialog opens.
    btnClose_ = makeControlInTwips<QPushButton>(this, "btnClose", 9120, 6840, 1215, 375);
    btnClose_->setText(QStringLiteral("Close"));
    btnClose_->setDefault(false);

    Frame1_ = makeControlInTwips<QGroupBox>(this, "Frame1", 120, 120, 10215, 5895);
    Frame1_->setTitle(QStringLiteral("Log File Contents"));
    txtLogFileContent_ = makeControlInTwips<LogTextView>(Frame1_, "txtLogFileContent", 120, 240, 9975, 5535);

    Frame2_ = makeControlInTwips<QGroupBox>(this, "Frame2", 120, 6120, 10215, 615);
    Frame2_->setTitle(QStringLiteral("Log File Status"));
    lblLogFileStatus_ = makeControlInTwips<QLabel>(Frame2_, "lblLogFileStatus", 120, 240, 7575, 255);
    lblLogFileStatus_->setTextFormat(Qt::PlainText);
    lblLogFileStatus_->setWordWrap(false);
    setTabOrder(btnClose_, txtLogFileContent_);
}

void FormViewLog::showLog(const QString& logPath)
{
    LogViewContent log = loadLogForViewing(logPath);
    showStatus(log.status);
    if (log.content.isEmpty())
        txtLogFileContent_->setPlainText(kNoLogContentText);
    else
        txtLogFileContent_->setContent(std::move(log.content));
}

void FormViewLog::showStatus(const QString& status)
{
    status_ = status;
    lblLogFileStatus_->setText(oneLineStatus(status, lblLogFileStatus_->fontMetrics(), lblLogFileStatus_->width()));
    if (lblLogFileStatus_->text() != status)
        lblLogFileStatus_->setToolTip(status.left(kLongestMeasuredStatus));
}

void FormViewLog::keyPressEvent(QKeyEvent* event)
{
    // Close is not the cancel button: Escape leaves the dialog open.
    if (event->key() == Qt::Key_Escape)
        return;
    QDialog::keyPressEvent(event);
}
