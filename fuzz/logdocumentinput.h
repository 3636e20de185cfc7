#pragma once
// How the log document's fuzzer reads its input: a header of five bytes, then the log.
//   byte 0: bits 0-1 the engine's code page, one of each kind (65001, 1252, 1251, 932); bit 2 the
//           scan in two halves wherever the log has two blocks; bit 3 the scan off the caller's
//           thread; bits 4-6 how the log is stretched over a block's edge (LogStretch)
//   byte 1: the stretch's parameter
//   byte 2: bits 0-1 where the text looked for comes from (NeedleSource), bits 2-4 its length - 1,
//           bit 5 Find folds letters as Turkish does (CaseFolding::Turkic)
//   byte 3: the needle's parameter
//   byte 4: the seed of the places compared
// The fuzz build reads in small blocks (logsizes.h), so a log of a few kilobytes crosses many of a
// block's edges, where the scan's halves meet and a character may start in one block and end in the
// next; the stretches put the log's bytes there too.
#include <QByteArray>

#include <cstddef>
#include <cstdint>

enum class LogStretch {
    None,
    Repeated,        // the log repeated over two blocks and more
    AfterLines,      // engine-like lines, then the log from a few bytes before the first block's edge
    AfterByteRun,    // a run of one byte (the parameter), then the log from a few bytes before the edge
    MiddleAtTheEdge, // engine-like lines, then the log with its middle byte at the edge
};

enum class NeedleSource {
    Text,      // a piece of the log's own text
    Upper,     // the same in upper case
    Lower,     // the same in lower case
    Listed,    // one of a list of words and signs in several scripts
};

struct LogDocumentInput {
    int codePage = 65001;
    bool halves = false;
    bool background = false;
    LogStretch stretch = LogStretch::None;
    NeedleSource needleSource = NeedleSource::Text;
    int needleLength = 1;
    bool turkic = false;
    uint8_t needleParameter = 0;
    uint8_t seed = 0;
    QByteArray log;
};

inline constexpr size_t kLogDocumentHeader = 5;

// False when the input is shorter than the header.
bool readLogDocumentInput(const uint8_t* data, size_t size, LogDocumentInput& input);
