#include "text/consoleoutputdecoder.h"

#include "text/codepagetable.h"
#include "text/utf8.h"

#include <algorithm>

namespace {
// A line longer than this that is still valid UTF-8 without an end is shown as UTF-8 so far, so
// that a program writing without line ends neither waits nor fills the memory.
constexpr qsizetype kLongestOpenLine = 64 * 1024;

bool isLineEnd(char byte)
{
    return byte == '\n' || byte == '\r';
}

struct Utf8Check {
    qsizetype whole = 0;  // bytes of whole, valid characters from the start
    bool invalid = false; // a sequence that no further byte can make valid
};

// From `from`, where whole valid characters end, on.
Utf8Check checkUtf8(QByteArrayView bytes, qsizetype from = 0)
{
    Utf8Validator validator;
    Utf8Check check{from, false};
    for (qsizetype at = from; at < bytes.size() && validator.valid(); ++at) {
        validator.take(static_cast<unsigned char>(bytes[at]));
        if (validator.complete())
            check.whole = at + 1;
    }
    check.invalid = !validator.valid();
    return check;
}

qsizetype asciiPrefix(QByteArrayView bytes)
{
    qsizetype at = 0;
    while (at < bytes.size() && static_cast<unsigned char>(bytes[at]) < 0x80)
        ++at;
    return at;
}
} // namespace

ConsoleOutputDecoder::ConsoleOutputDecoder(const CodePage& codePage) : codePage_(codePage) {}

QString ConsoleOutputDecoder::decode(QByteArrayView bytes)
{
    // What is held is a line without its end: only the new bytes can end it.
    const qsizetype searched = held_.size();
    held_.append(bytes.data(), bytes.size());
    QString out;
    qsizetype at = 0;
    while (at < held_.size()) {
        const QByteArrayView rest = QByteArrayView(held_).sliced(at);
        qsizetype end = std::max<qsizetype>(searched - at, 0);
        while (end < rest.size() && !isLineEnd(rest[end]))
            ++end;
        if (end == rest.size()) {
            at += decodeOpenLine(rest, out);
            break;
        }
        out += decodeLine(rest.first(end + 1));
        codePageLine_ = false;
        checkedUtf8_ = 0;
        at += end + 1;
    }
    held_.remove(0, at);
    return out;
}

QString ConsoleOutputDecoder::flush()
{
    const QString out = decodeLine(held_);
    held_.clear();
    codePageLine_ = false;
    checkedUtf8_ = 0;
    return out;
}

// A line read as a whole: its end has come (or the output's).
QString ConsoleOutputDecoder::decodeLine(QByteArrayView line)
{
    if (!codePageLine_ && isValidUtf8(line))
        return QString::fromUtf8(line);
    return decodeCodePage(line, codePage_);
}

// The start of a line whose end has not come yet: what of it can be told now goes to `out`;
// returns how many bytes that took.
qsizetype ConsoleOutputDecoder::decodeOpenLine(QByteArrayView bytes, QString& out)
{
    // In a UTF-8 console both readings are one.
    if (!codePageLine_ && !codePage_.isUtf8()) {
        const Utf8Check check = checkUtf8(bytes, checkedUtf8_);
        codePageLine_ = check.invalid;
        if (!codePageLine_) {
            // Still valid UTF-8: ASCII reads the same in every console code page, the rest waits.
            const qsizetype told = bytes.size() > kLongestOpenLine ? check.whole : asciiPrefix(bytes);
            out += QString::fromUtf8(bytes.first(told));
            checkedUtf8_ = check.whole - told;
            return told;
        }
        checkedUtf8_ = 0;
    }
    const qsizetype whole = wholeCharacters(bytes);
    out += decodeCodePage(bytes.first(whole), codePage_);
    return whole;
}

// How many bytes from the start, which begins a character, hold whole characters of the code page:
// all but a character whose last bytes are still to come (a lead byte as the last byte; in UTF-8, a
// sequence cut short). A lead byte before a byte that is no trail byte reads alone (CodePageTable).
qsizetype ConsoleOutputDecoder::wholeCharacters(QByteArrayView bytes) const
{
    if (codePage_.isUtf8()) {
        for (qsizetype start = bytes.size() - 1; start >= 0 && start >= bytes.size() - 3; --start) {
            const qsizetype length = utf8Lead(static_cast<unsigned char>(bytes[start])).size;
            const QByteArrayView tail = bytes.sliced(start);
            if (length > tail.size() && !checkUtf8(tail).invalid)
                return start;
        }
        return bytes.size();
    }
    const CodePageTable& table = *CodePageTable::of(codePage_);
    qsizetype at = 0;
    while (at < bytes.size()) {
        if (!table.isLead(static_cast<unsigned char>(bytes[at]))) {
            ++at;
            continue;
        }
        if (at + 1 == bytes.size())
            return at;
        at += table.isTrail(static_cast<unsigned char>(bytes[at + 1])) ? 2 : 1;
    }
    return at;
}
