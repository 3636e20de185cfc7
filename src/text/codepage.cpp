#include "text/codepage.h"

#include "text/codepage_system.h"
#include "text/codepagetable.h"
#include "text/utf8.h"

#include <QStringDecoder>

CodePage CodePage::windows(uint32_t number)
{
    CodePage page;
    page.number_ = number;
    return page;
}

CodePage CodePage::charset(const QByteArray& name)
{
    QByteArray letters = name.toUpper();
    letters.replace('-', QByteArray()).replace('_', QByteArray());
    if (letters == "UTF8")
        return windows(kUtf8);
    CodePage page;
    page.number_ = 0;
    page.name_ = name;
    return page;
}

QString CodePage::displayName() const
{
    if (isUtf8())
        return QStringLiteral("UTF-8");
    if (number_ != 0)
        return QStringLiteral("Windows-%1").arg(number_);
    return QString::fromLatin1(name_);
}

namespace {
// The text in the code page: a single-byte page by its table, any other by the system's converter.
std::optional<QByteArray> encodeWhole(QStringView text, const CodePage& codePage)
{
    if (!codePage.isUtf8() && codePage.windowsNumber() != 0) {
        const std::shared_ptr<const CodePageTable> table = CodePageTable::of(codePage);
        if (!table->isDoubleByte())
            return table->encodeSingleBytes(text);
    }
    return systemEncode(text, codePage);
}

// Read back by the one rule: a text that does not come back whole cannot be written.
bool roundTrips(QStringView text, const CodePage& codePage)
{
    const std::optional<QByteArray> bytes = encodeWhole(text, codePage);
    return bytes && decodeCodePage(*bytes, codePage) == text;
}

// The shortest start of the text that does not come back whole ends with the first character that
// cannot be written. A binary search over the starts, never splitting a surrogate pair, finds it with
// a few conversions of the whole text rather than one per character.
qsizetype firstUnwritable(QStringView text, const CodePage& codePage)
{
    qsizetype good = 0;          // text.first(good) comes back whole
    qsizetype bad = text.size(); // text.first(bad) does not
    while (bad - good > 1) {
        qsizetype middle = good + (bad - good) / 2;
        if (text[middle].isLowSurrogate() && text[middle - 1].isHighSurrogate())
            ++middle;
        if (middle >= bad)
            break;
        if (roundTrips(text.first(middle), codePage))
            good = middle;
        else
            bad = middle;
    }
    return good;
}
} // namespace

EncodedText encodeText(QStringView text, const CodePage& codePage)
{
    if (std::optional<QByteArray> bytes = encodeWhole(text, codePage);
        bytes && decodeCodePage(*bytes, codePage) == text)
        return {*bytes, -1};
    return {{}, firstUnwritable(text, codePage)};
}

QString decodeCodePage(QByteArrayView bytes, const CodePage& codePage)
{
    if (codePage.isUtf8())
        return QString::fromUtf8(bytes);
    const std::shared_ptr<const CodePageTable> table = CodePageTable::of(codePage);
    return table->readsByTable() ? table->decode(bytes) : systemDecode(bytes, codePage);
}

QString decodeText(QByteArrayView bytes, const CodePage& codePage)
{
    if (isValidUtf8(bytes)) // a byte order mark at the start is dropped, as a text editor drops it
        return QStringDecoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless).decode(bytes);
    return decodeCodePage(bytes, codePage.isUtf8() ? CodePage::windows(1252) : codePage);
}

bool isLeadByte(const CodePage& codePage, unsigned char byte)
{
    switch (codePage.windowsNumber()) {
    case 932:
        return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
    case 936:
    case 949:
    case 950:
        return byte >= 0x81 && byte <= 0xFE;
    default:
        return false;
    }
}

QString describeCharacter(QStringView text, qsizetype index)
{
    const bool pair = index + 1 < text.size() && text[index].isHighSurrogate() && text[index + 1].isLowSurrogate();
    const char32_t code = pair ? QChar::surrogateToUcs4(text[index], text[index + 1]) : text[index].unicode();
    const QString number = QStringLiteral("U+%1").arg(uint(code), 4, 16, QLatin1Char('0')).toUpper();
    switch (QChar::category(code)) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Other_Surrogate:
    case QChar::Other_PrivateUse:
    case QChar::Other_NotAssigned:
    case QChar::Separator_Space:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
    case QChar::Mark_NonSpacing:
    case QChar::Mark_Enclosing:
        return number; // nothing to see between quotes
    default:
        return QLatin1Char('"') + text.mid(index, pair ? 2 : 1).toString() + QStringLiteral("\" (") + number
               + QLatin1Char(')');
    }
}
