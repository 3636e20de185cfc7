/*
 * Reads the log document fuzzer's input: it unpacks the five header bytes into a LogDocumentInput
 * and turns the remaining bytes into the log. The log may first be stretched with engine-like
 * lines, a run of one byte or copies of itself, so that its bytes fall on and around a block's
 * edge.
 */
#include "logdocumentinput.h"

#include "logview/core/bytes/logsource.h"

#include <algorithm>

namespace {
constexpr int kCodePages[] = {65001, 1252, 1251, 932};
constexpr qint64 kBlock = LogSource::kBlockBytes;

// `length` bytes of engine-like lines, CR LF line ends.
QByteArray engineLines(qint64 length)
{
    const QByteArray line = "12:00:01 Documenting C:\\Projects\\Web\\Module.vb: 42 members, 7 procedures.\r\n";
    // The line is repeated length / line.size() + 1 times, which gives at least `length` bytes,
    // and the result is then cut to exactly `length`. A length of zero gives an empty array.
    QByteArray lines = line.repeated(int(length / line.size() + 1));
    lines.truncate(length);
    return lines;
}

QByteArray stretched(const QByteArray& log, LogStretch stretch, uint8_t parameter)
{
    switch (stretch) {
    case LogStretch::None: return log;
    case LogStretch::Repeated: {
        if (log.isEmpty())
            return log;
        // Repeating target / size + 1 times always goes past the target. With a parameter of 10
        // the target is 2 * kBlock + 40, so the log covers more than two blocks.
        const qint64 target = 2 * kBlock + qint64(parameter) * 4;
        return log.repeated(int(target / log.size() + 1));
    }
    // The lines are kBlock - parameter % 32 bytes long, so the log starts 0 to 31 bytes before the
    // first block's edge. A parameter of 40 starts it 8 bytes before the edge.
    case LogStretch::AfterLines: return engineLines(kBlock - parameter % 32) + log;
    case LogStretch::AfterByteRun: return QByteArray(int(kBlock - parameter % 8), char(parameter)) + log;
    // The lines put byte log.size() / 2 at byte kBlock. std::max keeps the length at zero or above
    // when the log is longer than two blocks.
    case LogStretch::MiddleAtTheEdge: return engineLines(std::max<qint64>(0, kBlock - log.size() / 2)) + log;
    }
    return log;
}
} // namespace

bool readLogDocumentInput(const uint8_t* data, size_t size, LogDocumentInput& input)
{
    if (size < kLogDocumentHeader)
        return false;
    input.codePage = kCodePages[data[0] & 3];
    input.halves = data[0] & 4;
    input.background = data[0] & 8;
    const int stretch = (data[0] >> 4) & 7;
    // The three bits can give 5 to 7, which are past the last LogStretch, and those values fall
    // back to None.
    input.stretch = stretch <= int(LogStretch::MiddleAtTheEdge) ? LogStretch(stretch) : LogStretch::None;
    input.needleSource = NeedleSource(data[2] & 3);
    // Three bits plus one, so the needle is 1 to 8 long.
    input.needleLength = 1 + ((data[2] >> 2) & 7);
    input.turkic = data[2] & 0x20;
    input.needleParameter = data[3];
    input.seed = data[4];
    const QByteArray log(reinterpret_cast<const char*>(data + kLogDocumentHeader), qsizetype(size - kLogDocumentHeader));
    input.log = stretched(log, input.stretch, data[1]);
    return true;
}
