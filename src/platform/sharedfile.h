#pragma once
#include <QString>
#include <QtGlobal>

#include <memory>

// A file read while another program may rewrite, truncate or delete it: the log the engine writes.
// No part of it is mapped into memory (a shrinking mapped file faults on Linux, and on Windows a
// mapped view stops the writer from truncating it), and the reader never stands in the writer's
// way: on Linux the file stays open (deleting or replacing it leaves this reader the old file), on
// Windows each read opens it with every share mode and closes it again.
struct FileStamp {
    qint64 size = -1;      // bytes
    qint64 modified = 0;   // last write, in the system's own units
    quint64 identity = 0;  // volume and file number: another file under the same name differs
    bool operator==(const FileStamp&) const = default;
};

struct SharedRead {
    qint64 bytes = -1; // read from the offset on; fewer than asked at the end, -1 when unreadable
    FileStamp stamp;   // the file as this read found it
    bool busy = false; // unreadable only because another program holds it unshared (Windows): try again
};

// The file at a path as it is now, without reading it: its size is -1 when it is missing or no
// regular file, and `busy` when another program holds it open without sharing it (Windows; the
// stamp is then unknown). A brief hold is waited out (a few tries over about 50 ms).
struct PathStamp {
    FileStamp stamp;
    bool busy = false;
};
PathStamp stampShared(const QString& path);

class SharedFile {
public:
    virtual ~SharedFile() = default;
    // The file as it was opened.
    virtual FileStamp openedAs() const = 0;
    // Safe from any thread: reads up to `size` bytes at `offset` into `dest`.
    virtual SharedRead read(qint64 offset, char* dest, qint64 size) const = 0;
};

// Null when `path` is no regular file that can be read (missing, a folder, a FIFO or device).
// Never creates the file, and never waits for a writer.
std::unique_ptr<SharedFile> openShared(const QString& path);
