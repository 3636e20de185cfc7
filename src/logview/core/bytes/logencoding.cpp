#include "logview/core/bytes/logencoding.h"

#include "text/utf8.h"

#include <QStringDecoder>

LogEncoding LogEncoding::codePage(const CodePage& codePage)
{
    LogEncoding encoding;
    encoding.table_ = CodePageTable::of(codePage.isUtf8() ? CodePage::windows(1252) : codePage);
    return encoding;
}

QString unreadableLogText(const CodePage& codePage)
{
    return QStringLiteral("<This log is written in %1, which View Log does not read. View Log reads UTF-8, "
                          "the Windows code pages and the character sets of one byte a character (such as "
                          "ISO-8859-1); start the engine in a UTF-8 locale to read its log here.>")
        .arg(codePage.displayName());
}

QString decodeLog(QByteArrayView bytes, const LogEncoding& encoding)
{
    // A byte order mark stays a (zero-width) character wherever it stands, so that a piece of the
    // log decodes to the same characters as the whole does.
    if (encoding.isUtf8())
        return QStringDecoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom).decode(bytes);
    return encoding.table().decode(bytes);
}

qint64 countLogUnits(QByteArrayView bytes, const LogEncoding& encoding, bool afterCR, bool inside)
{
    qint64 units = 0;
    bool previousCR = afterCR;
    if (encoding.isDoubleByte()) {
        const CodePageTable& table = encoding.table();
        bool lead = inside; // the byte before began a pair
        for (const char c : bytes) {
            const auto b = static_cast<unsigned char>(c);
            const bool second = lead && table.isTrail(b);
            units += !second && !(c == '\n' && previousCR);
            lead = !second && table.isLead(b);
            previousCR = c == '\r';
        }
        return units;
    }
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (c == '\n' && previousCR)
            ; // the second byte of a CR LF
        else if (!encoding.isUtf8())
            ++units;
        else if (!isUtf8Continuation(c))
            units += utf16UnitsOfUtf8Lead(b);
        previousCR = c == '\r';
    }
    return units;
}

qsizetype bytesOfUnits(QByteArrayView bytes, const LogEncoding& encoding, qsizetype units)
{
    qsizetype at = 0;
    if (encoding.isUtf8()) {
        for (qsizetype counted = 0; at < bytes.size() && counted < units;) {
            const auto b = static_cast<unsigned char>(bytes[at]);
            counted += utf16UnitsOfUtf8Lead(b);
            for (++at; at < bytes.size() && isUtf8Continuation(bytes[at]); ++at)
                ;
        }
        return at;
    }
    if (!encoding.isDoubleByte())
        return std::min(units, bytes.size());
    const CodePageTable& table = encoding.table();
    for (qsizetype counted = 0; at < bytes.size() && counted < units; ++counted) {
        const bool pair = table.isLead(static_cast<unsigned char>(bytes[at])) && at + 1 < bytes.size()
                          && table.isTrail(static_cast<unsigned char>(bytes[at + 1]));
        at += pair ? 2 : 1;
    }
    return at;
}

bool startsCharacter(QByteArrayView bytes, qint64 at, const CodePageTable& table, bool insideAtZero)
{
    if (at <= 0)
        return at < 0 || !insideAtZero;
    if (at >= bytes.size() || !table.isTrail(static_cast<unsigned char>(bytes[at])))
        return true;
    // Back over the bytes that could begin a pair or end one, to one that settles it (settlesStart):
    // a character starts at a byte no pair can end with, and after a byte that cannot begin a pair.
    qint64 from = at;
    while (from > 0 && !table.settlesStart(static_cast<unsigned char>(bytes[from - 1])))
        --from;
    if (from > 0 && !table.isTrail(static_cast<unsigned char>(bytes[from - 1])))
        --from;
    else if (from == 0 && insideAtZero)
        from = 1; // the first byte ends a pair begun before
    // Then forwards, as the log is read: a lead byte takes the byte after it when that can end a pair.
    bool lead = false;
    for (qint64 i = from; i < at; ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        lead = lead && table.isTrail(b) ? false : table.isLead(b);
    }
    return !lead;
}
