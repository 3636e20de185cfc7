#include "text/consoleoutputdecoder.h"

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

// The second byte's range after a lead byte (RFC 3629): no overlong form, no surrogate, nothing
// beyond U+10FFFF; every later byte is 0x80-0xBF.
bool secondByteFits(unsigned char lead, unsigned char second)
{
    switch (lead) {
    case 0xE0: return second >= 0xA0 && second <= 0xBF;
    case 0xED: return second >= 0x80 && second <= 0x9F;
    case 0xF0: return second >= 0x90 && second <= 0xBF;
    case 0xF4: return second >= 0x80 && second <= 0x8F;
    default: return second >= 0x80 && second <= 0xBF;
    }
}

qsizetype utf8Length(unsigned char lead)
{
    if (lead < 0x80)
        return 1;
    if (lead >= 0xC2 && lead <= 0xDF)
        return 2;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 3;
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    return 0; // a continuation byte, or a lead that only overlong or too large forms begin with
}

// From `from`, where whole valid characters end, on.
Utf8Check checkUtf8(QByteArrayView bytes, qsizetype from = 0)
{
    Utf8Check check{from, false};
    for (qsizetype at = from; at < bytes.size();) {
        const auto lead = static_cast<unsigned char>(bytes[at]);
        const qsizetype length = utf8Length(lead);
        if (length == 0)
            return {check.whole, true};
        for (qsizetype i = 1; i < length; ++i) {
            if (at + i == bytes.size())
                return check; // cut short: the next read may complete it
            const auto next = static_cast<unsigned char>(bytes[at + i]);
            if (i == 1 ? !secondByteFits(lead, next) : (next < 0x80 || next > 0xBF))
                return {check.whole, true};
        }
        at += length;
        check.whole = at;
    }
    return check;
}

bool isValidUtf8(QByteArrayView bytes)
{
    const Utf8Check check = checkUtf8(bytes);
    return !check.invalid && check.whole == bytes.size();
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
// sequence cut short). A lead byte whose pair is no character reads alone, as decodeCodePage reads it.
qsizetype ConsoleOutputDecoder::wholeCharacters(QByteArrayView bytes) const
{
    if (codePage_.isUtf8()) {
        for (qsizetype start = bytes.size() - 1; start >= 0 && start >= bytes.size() - 3; --start) {
            const qsizetype length = utf8Length(static_cast<unsigned char>(bytes[start]));
            const QByteArrayView tail = bytes.sliced(start);
            if (length > tail.size() && !checkUtf8(tail).invalid)
                return start;
        }
        return bytes.size();
    }
    qsizetype at = 0;
    while (at < bytes.size()) {
        if (!isLeadByte(codePage_, static_cast<unsigned char>(bytes[at]))) {
            ++at;
            continue;
        }
        if (at + 1 == bytes.size())
            return at;
        const QString pair = decodeCodePage(bytes.sliced(at, 2), codePage_);
        at += pair.size() == 1 && pair[0] != QChar(0xFFFD) ? 2 : 1;
    }
    return at;
}
