#include "support/logreference.h"

#include "text/codepagetable.h"

#include <QStringDecoder>

LogEncoding encodingOfCodePage(int codePage)
{
    return codePage == int(CodePage::kUtf8) ? LogEncoding::utf8() : LogEncoding::codePage(CodePage::windows(uint32_t(codePage)));
}

QList<ReferenceCharacter> referenceCharacters(const QByteArray& bytes, const LogEncoding& encoding)
{
    QList<ReferenceCharacter> out;
    if (encoding.isUtf8()) {
        const QList<uint> codes = QString::fromUtf8(bytes).toUcs4();
        qint64 at = 0;
        for (const uint code : codes) {
            const qint64 size = code < 0x80 ? 1 : code < 0x800 ? 2 : code < 0x10000 ? 3 : 4;
            out.append({at, at + size, char32_t(code)});
            at += size;
        }
        return out;
    }
    const CodePageTable& table = encoding.table();
    for (qint64 at = 0; at < bytes.size();) {
        const auto b = static_cast<unsigned char>(bytes[at]);
        const bool pair = table.isLead(b) && at + 1 < bytes.size() && table.isTrail(static_cast<unsigned char>(bytes[at + 1]));
        const char16_t code = pair ? table.pair(b, static_cast<unsigned char>(bytes[at + 1])) : table.single(b);
        out.append({at, at + (pair ? 2 : 1), code});
        at += pair ? 2 : 1;
    }
    return out;
}

QList<bool> referenceCharacterStarts(const QByteArray& bytes, const LogEncoding& encoding)
{
    QList<bool> starts(bytes.size() + 1, false);
    for (const ReferenceCharacter& c : referenceCharacters(bytes, encoding))
        starts[c.start] = true;
    starts[bytes.size()] = true;
    return starts;
}

QList<QPair<qint64, qint64>> referenceMatches(const QByteArray& bytes, const QString& needle, bool matchCase,
                                              const LogEncoding& encoding)
{
    const QList<ReferenceCharacter> characters = referenceCharacters(bytes, encoding);
    const auto fold = [&](char32_t c) { return matchCase ? c : QChar::toCaseFolded(c); };
    QList<char32_t> wanted;
    for (const uint c : needle.toUcs4())
        if (c != '\r' && c != '\n')
            wanted.append(fold(char32_t(c)));
    QList<QPair<qint64, qint64>> found;
    for (qsizetype i = 0; !wanted.isEmpty() && i + wanted.size() <= characters.size(); ++i) {
        bool same = true;
        for (qsizetype k = 0; k < wanted.size() && same; ++k)
            same = fold(characters[i + k].code) == wanted[k];
        if (same)
            found.append({characters[i].start, characters[i + wanted.size() - 1].end});
    }
    return found;
}

QString referenceText(const QByteArray& bytes, const LogEncoding& encoding)
{
    QString text;
    for (const ReferenceCharacter& c : referenceCharacters(bytes, encoding))
        text += QString::fromUcs4(&c.code, 1);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}
