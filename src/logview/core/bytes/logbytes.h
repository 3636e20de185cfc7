#pragma once
#include "logview/core/document/logrows.h"

#include <memory>
#include <vector>

class LogSource;

// The log's bytes through a few cached blocks, for the window's thread: painting and moving read
// the same blocks again and again.
class LogBlockCache : public logrows::ByteSource {
public:
    LogBlockCache(std::shared_ptr<LogSource> source, const LogScan* scan) : source_(std::move(source)), scan_(scan) {}
    qint64 size() const override;
    QByteArray span(qint64 from, qint64 to) const override;
    const LogScan* scan() const override { return scan_; }

private:
    const QByteArray& block(qint64 index) const;

    static constexpr size_t kBlocks = 32;
    struct Entry {
        qint64 index = -1;
        quint64 used = 0;
        QByteArray bytes;
    };
    std::shared_ptr<LogSource> source_;
    const LogScan* scan_;
    mutable std::vector<Entry> entries_;
    mutable quint64 clock_ = 0;
    mutable int lostSeen_ = 0;
};

// The log's bytes read straight from the source, for work off the window's thread.
class LogSourceBytes : public logrows::ByteSource {
public:
    LogSourceBytes(std::shared_ptr<LogSource> source, const LogScan* scan) : source_(std::move(source)), scan_(scan) {}
    qint64 size() const override;
    QByteArray span(qint64 from, qint64 to) const override;
    const LogScan* scan() const override { return scan_; }

private:
    std::shared_ptr<LogSource> source_;
    const LogScan* scan_;
};
