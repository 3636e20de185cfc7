#pragma once
// How wine reads a code page, from its tables dumped once through the code page probe
// (tests/data/codepages, written by tests/wine/dump-codepages.py): the references read with these,
// not with the program's own tables (iconv on Linux), so that they catch a fault in a table.
#include <QHash>

#include <array>
#include <optional>

class WineCodePage {
public:
    // The code page's table, read once from the test data; stops the program when there is none.
    static const WineCodePage& of(int codePage);

    bool isLead(unsigned char byte) const { return lead_[byte]; }
    // A byte alone, or a lead byte and a byte after it, as wine reads them: nothing where they are no
    // character.
    std::optional<char16_t> single(unsigned char byte) const;
    std::optional<char16_t> pair(unsigned char lead, unsigned char trail) const;
    // A byte from 0x40 on that ends some pair wine reads as a character, not a user-defined one.
    bool isTrail(unsigned char byte) const { return trail_[byte]; }

private:
    std::array<bool, 256> lead_{};
    std::array<bool, 256> trail_{};
    std::array<int, 256> single_{}; // -1: no character
    QHash<quint16, char16_t> pairs_;
};
