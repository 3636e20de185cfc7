#pragma once
#include "logview/core/backgroundjob.h"
#include "logview/core/summary/summarygrowth.h"
#include "platform/sharedfile.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <functional>
#include <memory>

class CodePageTable;
class LogScan;
class LogSource;
class QFileSystemWatcher;

// The log as the viewer shows it while the engine writes it: read to its last whole character.
struct FollowedLog {
    std::shared_ptr<LogSource> source;
    std::shared_ptr<LogScan> scan;
    GrowingSummary summary;
    bool summaryKnown = false;
    FileStamp stamp; // the file when it was last read: its size may be more than the source's
};

// Follows the log the viewer shows: looks at its size and stamp every kPollMs, sooner when the
// system reports a change (gathered for kGatherMs, never handled one by one), and reads what it
// finds new off the window's thread: the grown log is scanned and summarised at the cost of the new
// bytes alone. A log that shrinks, becomes another file, or whose last block read has changed is
// to be read afresh (startedAnew), as is one that comes back or gets its first bytes. Holds no file
// open (it looks by name), and on Windows watches no folder: its watch would stand in the way of
// renaming or deleting it.
class LogFollower : public QObject {
    Q_OBJECT
public:
    static constexpr int kPollMs = 500;
    static constexpr int kGatherMs = 50;
    // Bytes at the end that may still become part of a character are held back until more come,
    // or until the log has stood still this long.
    static constexpr int kSettledMs = 2000;
    using StampReader = std::function<PathStamp(const QString& path)>;

    LogFollower(QString path, StampReader stamps, QObject* parent = nullptr);
    ~LogFollower() override;

    // Follows the log as the viewer opened it.
    void follow(std::shared_ptr<LogSource> source, std::shared_ptr<LogScan> scan);
    // Follows a log that is missing or has nothing to show, as found (`stamp`), until that changes.
    void followAbsent(const FileStamp& stamp);
    const FollowedLog& log() const { return log_; }
    // Looks at the log now, as the timer does.
    void check();

    // Where the bytes [from, source.size()) of a log that grows stop being readable: at the start of
    // a character they end inside. `utf8`: the log reads as UTF-8; `doubleByte`: else its double-byte
    // page, if it has one.
    static qint64 readableEnd(const LogSource& source, qint64 from, bool utf8, const CodePageTable* doubleByte);

Q_SIGNALS:
    void grown();           // log() holds more of the log
    void statusChanged(const LogSummary& summary);
    void startedAnew();     // to be read afresh
    void vanished();        // the log has been deleted
    void heldUp();          // a read found the log held by the engine: to be read again

private:
    enum class Outcome { Same, Grown, Anew, Stopped };
    struct Step {
        Outcome outcome = Outcome::Same;
        FollowedLog log;
    };
    static Step step(FollowedLog log, FileStamp stamp, bool release, const std::atomic<bool>& stop);
    void take(Step step);
    void gather();
    void watch();

    QString path_;
    StampReader stamps_;
    FollowedLog log_;
    bool absent_ = true;
    FileStamp absentStamp_;
    FileStamp seen_;          // the stamp last looked at
    QElapsedTimer stillFor_;  // since seen_ last changed
    int busySeen_ = 0;
    QTimer poll_;
    QTimer gathering_;
    QFileSystemWatcher* watcher_ = nullptr;
    BackgroundJob job_;
};
