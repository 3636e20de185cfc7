#include "logview/widgets/logviewerdialog.h"

#include "forms/formlayout.h"
#include "logview/core/bytes/logsource.h"
#include "logview/core/follow/logfollower.h"
#include "logview/core/logfile.h"
#include "logview/core/scan/logscan.h"
#include "logview/core/summary/summaryfromend.h"
#include "logview/widgets/logfindbar.h"
#include "logview/widgets/textview/logtextview.h"
#include "platform/sharedfile.h"

#include <QDateTime>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QShortcut>
#include <QTimer>

#include <chrono>
#include <thread>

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

LogViewerDialog::LogViewerDialog(const QString& logPath, const CodePage& codePage, QWidget* parent, qint64 inlineBytes)
    : QDialog(parent), logPath_(logPath), codePage_(codePage), inlineBytes_(inlineBytes)
{
    setObjectName(QStringLiteral("frmViewLog"));
    setWindowTitle(QStringLiteral("View Log File"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    buildControls();
    setFixedSize(twips(10395), twips(7275));
    centreWindow(this);
    connect(closeButton_, &QPushButton::clicked, this, &QDialog::accept);
    buildFind();
    connect(logText_, &LogTextView::textShown, this, [this] { textShown_ = true; });
    follower_ = new LogFollower(logPath_, stampShared, this);
    connect(follower_, &LogFollower::grown, this,
            [this] { logText_->followSource(follower_->log().source, follower_->log().scan); });
    connect(follower_, &LogFollower::statusChanged, this, &LogViewerDialog::followStatus);
    connect(follower_, &LogFollower::startedAnew, this, &LogViewerDialog::showLog);
    connect(follower_, &LogFollower::vanished, this, [this] { showAbsent(kLogMissingStatus, FileStamp{}); });
    connect(follower_, &LogFollower::heldUp, logText_->viewport(), qOverload<>(&QWidget::update));
    showLog();
}

LogViewerDialog::~LogViewerDialog() = default;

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
    setTabOrder(closeButton_, logText_);
}

void LogViewerDialog::showLog()
{
    if (!QFileInfo::exists(logPath_))
        return showAbsent(kLogMissingStatus, FileStamp{});
    // A log that cannot be opened or read shows as an empty one.
    std::shared_ptr<LogSource> source = LogSource::open(openShared(logPath_));
    if (!source || source->size() == 0)
        return showAbsent(QString(), source ? source->stamp() : stampShared(logPath_).stamp);
    // A log the engine is writing may end inside a character: that is read when the rest comes.
    const bool writing = QFileInfo(logPath_).lastModified().msecsTo(QDateTime::currentDateTime()) < LogFollower::kSettledMs;
    if (const qint64 end = LogFollower::readableEnd(*source, 0, true, nullptr); writing && end < source->size() && end > 0)
        source = source->grownTo(end, source->stamp());
    summary_.cancel();
    const bool large = source->size() > inlineBytes_;
    const auto scan = std::make_shared<LogScan>(source, LogEncoding::codePage(codePage_), large);
    logText_->setSource(source, scan);
    follower_->follow(source, scan);
    if (!scan->codePage().table().readsByTable())
        noteUnreadableCharset(scan);
    // The summary reads the characters the text shows: the scan's reading of the log.
    if (!large) {
        showStatus(logStatusLine(summariseLogSource(*source, scan->encoding())));
        return;
    }
    summary_.start(
        this,
        [source, scan](const std::atomic<bool>& stop) {
            const std::optional<LogSummary> summary = summariseScannedLog(*source, *scan, stop);
            return summary ? logStatusLine(*summary) : QString();
        },
        [this](QString status) { showStatus(status); });
}

void LogViewerDialog::showAbsent(const QString& status, const FileStamp& stamp)
{
    summary_.cancel();
    showStatus(status);
    logText_->setPlainText(kNoLogContentText);
    follower_->followAbsent(stamp);
}

// The follower's summary is of the log as it now is: one still being read of it as it was is dropped.
void LogViewerDialog::followStatus(const LogSummary& summary)
{
    summary_.cancel();
    showStatus(logStatusLine(summary));
}

// A log in a character set View Log does not read is shown as such once the scan has found that it
// is not UTF-8 (which it finds early), rather than as replacement characters.
void LogViewerDialog::noteUnreadableCharset(const std::shared_ptr<LogScan>& scan)
{
    charsetCheck_.start(
        this,
        [scan](const std::atomic<bool>& stop) {
            std::optional<LogEncoding> known;
            while (!stop && !(known = scan->knownEncoding()))
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            return known && !known->isUtf8();
        },
        [this, scan](bool unreadable) {
            if (unreadable && logText_->document().scan() == scan)
                logText_->setPlainText(unreadableLogText(scan->codePage().table().codePage()));
        });
}

void LogViewerDialog::showStatus(const QString& status)
{
    status_ = status;
    statusLabel_->setText(oneLineStatus(status, statusLabel_->fontMetrics(), statusLabel_->width()));
    if (statusLabel_->text() != status)
        statusLabel_->setToolTip(status.left(kLongestMeasuredStatus));
    statusShown_ = true;
}

void LogViewerDialog::buildFind()
{
    findBar_ = new LogFindBar(logText_);
    logText_->setBottomStrip(findBar_);
    const auto onKey = [this](QKeySequence keys, auto slot) {
        connect(new QShortcut(keys, this), &QShortcut::activated, this, slot);
    };
    onKey(QKeySequence(Qt::CTRL | Qt::Key_F), [this] { openFind(); });
    onKey(QKeySequence(Qt::Key_F3), [this] { findAgain(false); });
    onKey(QKeySequence(Qt::SHIFT | Qt::Key_F3), [this] { findAgain(true); });
    connect(findBar_, &LogFindBar::findRequested, this, &LogViewerDialog::findAgain);
    connect(findBar_, &LogFindBar::closed, logText_, [this] { logText_->setFocus(Qt::OtherFocusReason); });
    connect(logText_, &LogTextView::findFinished, this, &LogViewerDialog::findFinished);
    connect(logText_, &LogTextView::sourceChanged, this, [this] {
        findBar_->show();
        findBar_->showNote(kLogChangedNote);
    });
}

void LogViewerDialog::openFind()
{
    findBar_->open();
}

void LogViewerDialog::findAgain(bool backwards)
{
    if (findBar_->text().isEmpty())
        return openFind();
    findBackwards_ = backwards;
    findBar_->showNote(QString());
    logText_->find(findBar_->text(), findBar_->matchCase(), backwards);
    // A long search says so; a quick one does not flicker.
    QTimer::singleShot(150, this, [this] {
        if (logText_->finding())
            findBar_->showNote(kFindSearching);
    });
}

void LogViewerDialog::findFinished(bool found, bool wrapped)
{
    if (!found)
        findBar_->showNote(kFindNotFound);
    else if (wrapped)
        findBar_->showNote(findBackwards_ ? kFindWrappedToEnd : kFindWrappedToStart);
    else
        findBar_->showNote(QString());
}

void LogViewerDialog::keyPressEvent(QKeyEvent* event)
{
    // Close is not the cancel button: Escape leaves the dialog open.
    if (event->key() == Qt::Key_Escape)
        return;
    QDialog::keyPressEvent(event);
}
