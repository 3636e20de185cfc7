#include "text/codepagetable.h"

#include <map>
#include <mutex>

namespace {
constexpr unsigned char kLowestTrail = 0x40;

// The one character that exactly these bytes read as; U+FFFD when they are not one character.
std::vector<CodePageTable::ByteRange> rangesOf(const std::array<unsigned char, 256>& set)
{
    std::vector<CodePageTable::ByteRange> ranges;
    for (int b = 0; b < 256; ++b) {
        if (!set[size_t(b)])
            continue;
        if (!ranges.empty() && ranges.back().last + 1 == b)
            ranges.back().last = static_cast<unsigned char>(b);
        else
            ranges.push_back({static_cast<unsigned char>(b), static_cast<unsigned char>(b)});
    }
    return ranges;
}

char16_t readAlone(const char* bytes, qsizetype size, const CodePage& codePage)
{
    const QString text = decodeCodePage(QByteArrayView(bytes, size), codePage);
    return text.size() == 1 ? text[0].unicode() : CodePageTable::kReplacement;
}
} // namespace

CodePageTable::CodePageTable(const CodePage& codePage) : codePage_(codePage)
{
    pairRow_.fill(-1);
    for (int b = 0; b < 256; ++b) {
        const char byte = char(b);
        if (!isLeadByte(codePage, static_cast<unsigned char>(b))) {
            singles_[size_t(b)] = readAlone(&byte, 1, codePage);
            continue;
        }
        singles_[size_t(b)] = kReplacement;
        lead_[size_t(b)] = 1;
        pairRow_[size_t(b)] = int(pairs_.size());
        std::array<char16_t, 256>& row = pairs_.emplace_back();
        row.fill(kReplacement);
        for (int t = kLowestTrail; t < 256; ++t) {
            const char bytes[2] = {byte, char(t)};
            row[size_t(t)] = readAlone(bytes, 2, codePage);
            if (row[size_t(t)] != kReplacement)
                trail_[size_t(t)] = 1;
        }
    }
    leadRanges_ = rangesOf(lead_);
    trailRanges_ = rangesOf(trail_);
    for (int b = 0; b < 256; ++b)
        leadsAreTrails_ = leadsAreTrails_ && (!lead_[size_t(b)] || trail_[size_t(b)]);
}

std::shared_ptr<const CodePageTable> CodePageTable::of(const CodePage& codePage)
{
    static std::mutex guard;
    static std::map<std::pair<uint32_t, QByteArray>, std::shared_ptr<const CodePageTable>> tables;
    const std::lock_guard<std::mutex> lock(guard);
    auto& table = tables[{codePage.windowsNumber(), codePage.charsetName()}];
    if (!table)
        table = std::make_shared<const CodePageTable>(codePage);
    return table;
}

std::vector<CodePageTable::Entry> CodePageTable::entries() const
{
    std::vector<Entry> all;
    for (int b = 0; b < 256; ++b) {
        if (!isLead(static_cast<unsigned char>(b))) {
            if (singles_[size_t(b)] != kReplacement)
                all.push_back({singles_[size_t(b)], {static_cast<unsigned char>(b), 0}, 1});
            continue;
        }
        for (int t = kLowestTrail; t < 256; ++t) {
            const char16_t c = pair(static_cast<unsigned char>(b), static_cast<unsigned char>(t));
            if (c != kReplacement)
                all.push_back({c, {static_cast<unsigned char>(b), static_cast<unsigned char>(t)}, 2});
        }
    }
    return all;
}
