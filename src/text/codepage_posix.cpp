// Code pages on Linux: glibc's iconv, which holds the same tables as Windows for the characters both
// define. Where Windows defines a byte that glibc leaves undefined (the unassigned 0x80-0x9F of the
// single-byte pages, which Windows reads as the C1 control of the same value), Windows' reading is
// added, so that a job file saved on Windows comes back unchanged.
#include "text/codepage720.h"
#include "text/codepage_system.h"
#include "text/utf8.h"

#include <QSysInfo>

#include <array>
#include <cerrno>
#include <iconv.h>
#include <langinfo.h>
#include <locale.h>
#include <vector>

namespace {
constexpr char16_t kReplacement = 0xFFFD;
const char* const kUtf16 = QSysInfo::ByteOrder == QSysInfo::LittleEndian ? "UTF-16LE" : "UTF-16BE";

class Converter {
public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~Converter()
    {
        if (valid())
            iconv_close(cd_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;
    bool valid() const { return cd_ != iconv_t(-1); }
    size_t operator()(char** in, size_t* inLeft, char** out, size_t* outLeft) { return iconv(cd_, in, inLeft, out, outLeft); }

private:
    iconv_t cd_;
};

QByteArray iconvName(const CodePage& page)
{
    if (page.isUtf8())
        return "UTF-8";
    if (page.windowsNumber() != 0)
        return "CP" + QByteArray::number(page.windowsNumber());
    return page.charsetName();
}

// Every Windows code page here but UTF-8 and the four double-byte ones: the ANSI code pages of
// files (874, 1250-1258) and the OEM code pages of consoles (437, 720, 850, 866 ...).
bool isWindowsSingleByte(uint32_t number)
{
    const bool doubleByte = number == 932 || number == 936 || number == 949 || number == 950;
    return number != 0 && number != CodePage::kUtf8 && !doubleByte;
}

// The character Windows reads for a byte that glibc does not define on its own (the C1 control of
// its value for the 0x80-0x9F that a single-byte page leaves unassigned); 0 for none.
char16_t windowsOnlyCharacter(uint32_t number, unsigned char byte)
{
    if (isWindowsSingleByte(number)) {
        if (number == 1255 && byte == 0xCA)
            return 0x05BA;
        return byte >= 0x80 && byte <= 0x9F ? byte : 0;
    }
    return (number == 932 || number == 949) && byte == 0x80 ? 0x0080 : 0;
}

// The one UTF-16 unit that exactly these bytes read as; kNone when they are not one character.
// `incomplete` is set when glibc waits for more bytes: a character set of longer characters.
char16_t readSequence(Converter& convert, const char* bytes, size_t size, bool* incomplete = nullptr)
{
    char16_t units[4] = {};
    char* in = const_cast<char*>(bytes);
    size_t inLeft = size;
    char* out = reinterpret_cast<char*>(units);
    size_t outLeft = sizeof units;
    const size_t converted = convert(&in, &inLeft, &out, &outLeft);
    if (converted == size_t(-1) && errno == EINVAL && incomplete)
        *incomplete = true;
    const bool read = converted != size_t(-1) && convert(nullptr, nullptr, &out, &outLeft) != size_t(-1);
    convert(nullptr, nullptr, nullptr, nullptr);
    const bool one = read && inLeft == 0 && outLeft == sizeof units - sizeof(char16_t);
    return one ? units[0] : SystemCharacters::kNone;
}

// A single-byte code page glibc does not have, from the table built into the program.
bool fillBuiltInTable(uint32_t number, SystemCharacters& table)
{
    if (number != 720)
        return false;
    for (int b = 0; b < 256; ++b)
        table.singles[b] = b < 0x80 ? char16_t(b) : kCodePage720High[b - 0x80];
    return true;
}

// A byte alone as Windows reads it: ASCII is ASCII in every code page (glibc's 864 reads "%" as the
// Arabic percent sign), and a byte glibc leaves undefined may be one Windows defines.
char16_t readSingle(Converter& convert, uint32_t number, int b, bool* incomplete)
{
    if (b < 0x80)
        return char16_t(b);
    const char byte = char(b);
    const char16_t character = readSequence(convert, &byte, 1, incomplete);
    const char16_t windowsOnly = windowsOnlyCharacter(number, static_cast<unsigned char>(b));
    return character == SystemCharacters::kNone && windowsOnly != 0 ? windowsOnly : character;
}
} // namespace

// Read from glibc's tables one sequence at a time, so that glibc's own habits do not show: it joins a
// letter and the point or accent after it into one character in Windows-1255 and 1258, which
// Windows does not, and it reports some undefined pairs of Windows-949 only after reading past them.
SystemCharacters systemCharacters(const CodePage& page)
{
    SystemCharacters table;
    table.singles.fill(SystemCharacters::kNone);
    Converter convert(kUtf16, iconvName(page).constData());
    if (!convert.valid() && fillBuiltInTable(page.windowsNumber(), table))
        return table;
    for (int b = 0; b < 256 && convert.valid(); ++b) {
        if (!isLeadByte(page, static_cast<unsigned char>(b))) {
            table.singles[b] = readSingle(convert, page.windowsNumber(), b, &table.multiByte);
            continue;
        }
        std::array<char16_t, 256>& row = table.pairs[size_t(b)];
        row.fill(SystemCharacters::kNone);
        for (int t = 0x40; t < 256; ++t) {
            const char pair[2] = {char(b), char(t)};
            row[size_t(t)] = readSequence(convert, pair, 2);
        }
    }
    return table;
}

namespace {
// The byte Windows writes for a character glibc cannot write; nothing when there is none.
std::optional<char> windowsOnlyByte(uint32_t number, char32_t code)
{
    for (int b = 0x80; b < 0x100; ++b) {
        if (windowsOnlyCharacter(number, static_cast<unsigned char>(b)) == code && code != 0)
            return char(b);
    }
    return std::nullopt;
}

std::optional<QByteArray> iconvEncode(QStringView text, const CodePage& page)
{
    QByteArray utf8 = text.toUtf8();
    Converter convert(iconvName(page).constData(), "UTF-8");
    if (!convert.valid())
        return std::nullopt;
    QByteArray out(utf8.size() * 4 + 16, Qt::Uninitialized);
    char* in = utf8.data();
    size_t inLeft = size_t(utf8.size());
    size_t written = 0;
    for (;;) {
        char* at = out.data() + written;
        size_t outLeft = size_t(out.size()) - written;
        const bool converted = inLeft == 0 || convert(&in, &inLeft, &at, &outLeft) != size_t(-1);
        const bool flushed = converted && convert(nullptr, nullptr, &at, &outLeft) != size_t(-1);
        const int error = flushed ? 0 : errno;
        written = size_t(at - out.data());
        if (flushed)
            break;
        if (error == E2BIG || outLeft == 0) {
            out.resize(out.size() * 2);
            continue;
        }
        // A character glibc cannot write: Windows' own byte for it, else the text cannot be written.
        if (error != EILSEQ || inLeft == 0)
            return std::nullopt;
        // The text came from QString::toUtf8, so it is valid UTF-8.
        const std::optional<Utf8Character> character = utf8CharacterAt(std::string_view(in, inLeft), 0);
        const std::optional<char> byte =
            character ? windowsOnlyByte(page.windowsNumber(), character->code) : std::nullopt;
        if (!byte)
            return std::nullopt;
        out[qsizetype(written++)] = *byte;
        in += character->size;
        inLeft -= size_t(character->size);
    }
    out.truncate(qsizetype(written));
    return out;
}

QString iconvDecode(QByteArrayView bytes, const CodePage& page)
{
    Converter convert(kUtf16, iconvName(page).constData());
    if (!convert.valid())
        return QString(bytes.size(), QChar(kReplacement));
    QString out(bytes.size() + 16, Qt::Uninitialized);
    char* in = const_cast<char*>(bytes.data());
    size_t inLeft = size_t(bytes.size());
    qsizetype written = 0;
    for (;;) {
        char* at = reinterpret_cast<char*>(out.data() + written);
        size_t outLeft = size_t(out.size() - written) * 2;
        const bool converted = inLeft == 0 || convert(&in, &inLeft, &at, &outLeft) != size_t(-1);
        const bool flushed = converted && convert(nullptr, nullptr, &at, &outLeft) != size_t(-1);
        const bool full = !flushed && errno == E2BIG;
        written = qsizetype(reinterpret_cast<QChar*>(at) - out.data());
        if (flushed)
            break;
        if (full || written == out.size()) {
            out.resize(out.size() * 2);
            continue;
        }
        // A byte the character set does not define here reads as U+FFFD. glibc may have read past it
        // already, when nothing is left.
        out[written++] = QChar(kReplacement);
        convert(nullptr, nullptr, nullptr, nullptr);
        if (inLeft == 0)
            break;
        ++in;
        --inLeft;
    }
    out.truncate(written);
    return out;
}
} // namespace

std::optional<QByteArray> systemEncode(QStringView text, const CodePage& codePage)
{
    if (codePage.isUtf8())
        return text.toUtf8();
    return iconvEncode(text, codePage);
}

QString systemDecode(QByteArrayView bytes, const CodePage& codePage)
{
    return iconvDecode(bytes, codePage);
}

CodePage systemCodePage()
{
    // Read from the environment now, as a program started now would read it (a locale that does
    // not exist leaves that program in the C locale).
    const locale_t locale = newlocale(LC_CTYPE_MASK, "", locale_t(nullptr));
    if (locale == locale_t(nullptr))
        return CodePage::charset("ANSI_X3.4-1968"); // the C locale's
    const CodePage page = CodePage::charset(nl_langinfo_l(CODESET, locale));
    freelocale(locale);
    return page;
}
