#pragma once
#include <QByteArray>
#include <QtGlobal>

#include <memory>
#include <vector>

class LogScan;
class LogSource;

// The log's bytes as the viewer reads them, a place at a time: spans of the log as it was opened
// (LogSource), read through a few cached blocks, since painting, moving and finding read the same
// blocks again and again. One reader's own: a thread that reads the log has a LogBytes of its own
// over the shared source.
class LogBytes {
public:
    // `scan` tells how the log's characters read; it outlives this.
    LogBytes(std::shared_ptr<LogSource> source, const LogScan& scan);
    ~LogBytes();

    qint64 size() const;
    // The bytes [from, to), clamped to [0, size()).
    QByteArray span(qint64 from, qint64 to) const;
    // The same copied to `out`, which has room for them; returns how many there are.
    qint64 read(qint64 from, qint64 to, char* out) const;
    // Hands `use` a view of the bytes [from, to), clamped as span() clamps them: read into a buffer on
    // the stack when they are few (a row, the bytes near a place), so that reading them allocates
    // nothing; good only while `use` runs.
    template <typename Use>
    auto withSpan(qint64 from, qint64 to, Use use) const
    {
        constexpr qint64 kOnStack = 4096;
        if (to - from > kOnStack) {
            const QByteArray bytes = span(from, to);
            return use(QByteArrayView(bytes));
        }
        char buffer[kOnStack];
        return use(QByteArrayView(buffer, read(from, to, buffer)));
    }
    // The bytes [from, to) of the one block that holds them all, clamped to it and to the log, as the
    // cache holds them: no copy, and good only until this reads again.
    QByteArrayView inBlock(qint64 from, qint64 to) const;
    // The byte at `at`, which lies in the log.
    char at(qint64 at) const;
    const LogScan& scan() const { return scan_; }

private:
    const QByteArray& block(qint64 index) const;

    static constexpr size_t kBlocks = 32;
    struct Entry {
        qint64 index = -1;
        quint64 used = 0;
        QByteArray bytes;
    };
    std::shared_ptr<LogSource> source_;
    const LogScan& scan_;
    mutable std::vector<Entry> entries_;
    mutable quint64 clock_ = 0;
    mutable int lostSeen_ = 0;
};
