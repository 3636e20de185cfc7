#pragma once
#include "text/codepage.h"

#include <QHash>

#include <array>
#include <memory>
#include <optional>
#include <span>
#include <vector>

// A code page as a table of its characters: the one reading of a code page that every reader uses,
// on Linux and on Windows (decodeCodePage, the log viewer's scan, rows and Find, the summary, the
// console). It is read once from the system's converter (systemCharacters), each byte on its own and
// in the double-byte code pages (932, 936, 949, 950) each lead byte with the byte after it.
//
// The rule: in a double-byte page a lead byte followed by a trail byte is one character (U+FFFD
// when the page leaves that pair undefined); a lead byte followed by anything else, or by nothing,
// is one U+FFFD on its own, and the byte after it is read afresh. No trail byte is below 0x40, so a
// line break, a space or a digit always starts a character: reading may begin at any such byte. A
// user-defined character (a private use code point, which only Windows' tables give) reads as
// U+FFFD, so that both systems read alike.
class CodePageTable {
public:
    static constexpr char16_t kReplacement = 0xFFFD;

    // The table of `codePage`, made once and shared. A character set that is not a Windows code page
    // reads one byte at a time.
    static std::shared_ptr<const CodePageTable> of(const CodePage& codePage);

    const CodePage& codePage() const { return codePage_; }
    // False for a character set of longer characters that is none of the double-byte pages (EUC-JP,
    // GB18030, Big5 of a native engine's locale): it is not read a byte or a pair at a time.
    bool readsByTable() const { return !multiByte_; }
    bool isDoubleByte() const { return !pairs_.empty(); }
    bool isLead(unsigned char byte) const { return lead_[byte] != 0; }
    bool isTrail(unsigned char byte) const { return trail_[byte] != 0; }
    // Whether `byte` tells where characters start wherever it stands: one that no pair can end with
    // starts a character, and one that cannot begin a pair ends one. Only a run of bytes that could
    // be either leaves it open, so reading back to such a byte is enough.
    bool settlesStart(unsigned char byte) const { return !(lead_[byte] && trail_[byte]); }
    // 1 for a lead (trail) byte, else 0: for counting without branches.
    const std::array<unsigned char, 256>& leads() const { return lead_; }
    const std::array<unsigned char, 256>& trails() const { return trail_; }
    char16_t single(unsigned char byte) const { return singles_[byte]; }
    char16_t pair(unsigned char lead, unsigned char trail) const { return pairs_[size_t(pairRow_[lead])][trail]; }

    // The lead (trail) bytes as runs of consecutive bytes, for comparing many bytes at once.
    struct ByteRange {
        unsigned char first;
        unsigned char last;
    };
    const std::vector<ByteRange>& leadRanges() const { return leadRanges_; }
    const std::vector<ByteRange>& trailRanges() const { return trailRanges_; }
    // Every lead byte may also be a trail byte (so that a run of lead bytes reads as pairs).
    bool leadsAreTrails() const { return leadsAreTrails_; }

    // The bytes (one or two) of each way the page writes a character, for finding text in it.
    struct Entry {
        char16_t character;
        unsigned char bytes[2];
        int size;
    };
    std::span<const Entry> entriesOf(char16_t character) const;
    // The first trail byte that makes an undefined pair (U+FFFD) with a lead byte; 0 when the page
    // defines every pair of that lead byte.
    unsigned char firstUndefinedTrail(unsigned char lead) const { return undefinedTrail_[lead]; }

    // The bytes by the rule above; line breaks are left as they are.
    QString decode(QByteArrayView bytes) const;
    // The text in a single-byte page, or nothing when a character has no byte.
    std::optional<QByteArray> encodeSingleBytes(QStringView text) const;

    explicit CodePageTable(const CodePage& codePage);

private:
    void listEntries();

    CodePage codePage_;
    std::array<char16_t, 256> singles_{};
    std::array<unsigned char, 256> lead_{};
    std::array<unsigned char, 256> trail_{};
    std::array<int, 256> pairRow_{};
    std::vector<std::array<char16_t, 256>> pairs_;
    std::vector<ByteRange> leadRanges_;
    std::vector<ByteRange> trailRanges_;
    bool leadsAreTrails_ = true;
    bool multiByte_ = false;
    std::vector<Entry> entries_; // every character of the page, in the order of the characters
    std::array<unsigned char, 256> undefinedTrail_{};
    QHash<char16_t, char> bytesOf_; // a single-byte page's characters, for writing
};
