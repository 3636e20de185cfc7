#include "results/logviewer_codec.h"

#include "text/ansitext.h"

#include <QStringDecoder>

QString decodeLog(QByteArrayView bytes, LogEncoding encoding)
{
    // A byte order mark stays a (zero-width) character wherever it stands, so that a piece of the
    // log decodes to the same characters as the whole does.
    if (encoding == LogEncoding::Utf8)
        return QStringDecoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom).decode(bytes);
    return decodeWindows1252(QByteArray::fromRawData(bytes.data(), bytes.size()));
}

char16_t codePageCharacter(unsigned char byte)
{
    static const QString table = [] {
        char all[256];
        for (int i = 0; i < 256; ++i)
            all[i] = char(i);
        return decodeLog(QByteArrayView(all, 256), LogEncoding::CodePage);
    }();
    return table.at(byte).unicode();
}

qint64 countLogUnits(QByteArrayView bytes, LogEncoding encoding, bool afterCR)
{
    qint64 units = 0;
    bool previousCR = afterCR;
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (c == '\n' && previousCR)
            ; // the second byte of a CR LF
        else if (encoding == LogEncoding::CodePage)
            ++units;
        else if (!isTrailByte(c))
            units += b >= 0xF0 ? 2 : 1;
        previousCR = c == '\r';
    }
    return units;
}

qsizetype encodedLength(QStringView text, LogEncoding encoding)
{
    if (encoding == LogEncoding::CodePage)
        return text.size();
    qsizetype bytes = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < 0x80)
            bytes += 1;
        else if (c < 0x800)
            bytes += 2;
        else if (QChar::isHighSurrogate(c) && i + 1 < text.size() && QChar::isLowSurrogate(text[i + 1].unicode()))
            bytes += 4, ++i;
        else
            bytes += 3;
    }
    return bytes;
}
