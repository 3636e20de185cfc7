/*
 * Builds a code page's character table once from the system's converter (systemCharacters) and
 * answers every later reading from it. The constructor fills the single-byte readings, the lead
 * and trail flags and one row of pairs per lead byte, then derives from those the writing map, the
 * sorted entries and the byte ranges. `of` keeps one shared table per code page. `decode` reads
 * bytes by the lead/trail rule, and `encodeSingleBytes` writes only single-byte pages.
 */
#include "text/codepagetable.h"

#include "text/codepage_system.h"

#include <algorithm>
#include <map>
#include <mutex>

namespace {
// No double-byte page has a second byte below this.
constexpr unsigned char kLowestTrail = 0x40;

// The bytes of a set as runs of consecutive bytes.
std::vector<CodePageTable::ByteRange> rangesOf(const std::array<unsigned char, 256>& set)
{
    std::vector<CodePageTable::ByteRange> ranges;
    for (int b = 0; b < 256; ++b) {
        if (!set[size_t(b)])
            continue;
        // Extends the last run when this byte follows it: bytes 0x81-0x84 and 0x87 give the runs
        // {0x81,0x84} and {0x87,0x87}.
        if (!ranges.empty() && ranges.back().last + 1 == b)
            ranges.back().last = static_cast<unsigned char>(b);
        else
            ranges.push_back({static_cast<unsigned char>(b), static_cast<unsigned char>(b)});
    }
    return ranges;
}

// What the system read, with nothing for U+FFFD and a user-defined character (private use).
char16_t characterOf(char16_t read)
{
    const bool privateUse = read >= 0xE000 && read <= 0xF8FF;
    // kNone (no single character) and a private use character both become U+FFFD, so no table
    // holds either.
    return read == SystemCharacters::kNone || privateUse ? CodePageTable::kReplacement : read;
}
} // namespace

CodePageTable::CodePageTable(const CodePage& codePage) : codePage_(codePage)
{
    const SystemCharacters system = systemCharacters(codePage);
    multiByte_ = system.multiByte;
    // -1 marks a byte with no row; pair() is only meant to be asked with a lead byte.
    pairRow_.fill(-1);
    for (int b = 0; b < 256; ++b) {
        if (!isLeadByte(codePage, static_cast<unsigned char>(b))) {
            singles_[size_t(b)] = characterOf(system.singles[size_t(b)]);
            continue;
        }
        singles_[size_t(b)] = kReplacement;
        lead_[size_t(b)] = 1;
        // The row's index is taken before emplace_back, so it is the position the new row lands
        // at.
        pairRow_[size_t(b)] = int(pairs_.size());
        std::array<char16_t, 256>& row = pairs_.emplace_back();
        row.fill(kReplacement);
        for (int t = kLowestTrail; t < 256; ++t) {
            row[size_t(t)] = characterOf(system.pairs[size_t(b)][size_t(t)]);
            // A byte counts as a trail byte when it completes at least one defined pair with some
            // lead byte.
            if (row[size_t(t)] != kReplacement)
                trail_[size_t(t)] = 1;
        }
    }
    // Only single-byte pages get a writing map. QHash::insert replaces an existing value, so a
    // character that two bytes read as is written with the higher byte.
    for (int b = 0; b < 256 && !isDoubleByte(); ++b)
        if (singles_[size_t(b)] != kReplacement)
            bytesOf_.insert(singles_[size_t(b)], char(b));
    // Must come after the loop above, because listEntries reads isLead, isTrail and pair.
    listEntries();
    leadRanges_ = rangesOf(lead_);
    trailRanges_ = rangesOf(trail_);
    // Starts true and stays true only when every lead byte is also a trail byte.
    for (int b = 0; b < 256; ++b)
        leadsAreTrails_ = leadsAreTrails_ && (!lead_[size_t(b)] || trail_[size_t(b)]);
}

std::shared_ptr<const CodePageTable> CodePageTable::of(const CodePage& codePage)
{
    static std::mutex guard;
    static std::map<std::pair<uint32_t, QByteArray>, std::shared_ptr<const CodePageTable>> tables;
    const std::lock_guard<std::mutex> lock(guard);
    // operator[] adds an empty slot the first time a page is asked for. The table is built while
    // the lock is held, so concurrent callers share one build.
    auto& table = tables[{codePage.windowsNumber(), codePage.charsetName()}];
    if (!table)
        table = std::make_shared<const CodePageTable>(codePage);
    return table;
}

std::span<const CodePageTable::Entry> CodePageTable::entriesOf(char16_t character) const
{
    // Binary search by character, which needs entries_ sorted; it returns an empty span for a
    // character the page cannot write.
    const auto [first, last] = std::equal_range(entries_.begin(), entries_.end(), Entry{character, {0, 0}, 0},
                                                [](const Entry& a, const Entry& b) { return a.character < b.character; });
    return {first, last};
}

// Every character of the page and its bytes, sorted by character.
void CodePageTable::listEntries()
{
    for (int b = 0; b < 256; ++b) {
        if (!isLead(static_cast<unsigned char>(b))) {
            if (singles_[size_t(b)] != kReplacement)
                entries_.push_back({singles_[size_t(b)], {static_cast<unsigned char>(b), 0}, 1});
            continue;
        }
        for (int t = kLowestTrail; t < 256; ++t) {
            const char16_t c = pair(static_cast<unsigned char>(b), static_cast<unsigned char>(t));
            if (c != kReplacement)
                entries_.push_back({c, {static_cast<unsigned char>(b), static_cast<unsigned char>(t)}, 2});
            else if (undefinedTrail_[size_t(b)] == 0 && isTrail(static_cast<unsigned char>(t)))
                undefinedTrail_[size_t(b)] = static_cast<unsigned char>(t);
        }
    }
    // A stable sort keeps the byte order among the entries of one character.
    std::stable_sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) { return a.character < b.character; });
}

QString CodePageTable::decode(QByteArrayView bytes) const
{
    // Each byte or pair yields one unit, so the byte count is an upper bound; truncate trims the
    // rest.
    QString out(bytes.size(), Qt::Uninitialized);
    char16_t* to = reinterpret_cast<char16_t*>(out.data());
    const auto* at = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* end = at + bytes.size();
    while (at != end) {
        const unsigned char b = *at++;
        // Under 932, a lead 0x82 followed by 0x0A is not a pair, so 0x82 reads alone as U+FFFD and
        // 0x0A is read afresh.
        if (isLead(b) && at != end && isTrail(*at))
            *to++ = pair(b, *at++);
        else
            *to++ = single(b);
    }
    out.truncate(to - reinterpret_cast<char16_t*>(out.data()));
    return out;
}

std::optional<QByteArray> CodePageTable::encodeSingleBytes(QStringView text) const
{
    if (isDoubleByte())
        return std::nullopt;
    // Each UTF-16 unit is looked up on its own and written as exactly one byte.
    QByteArray out(text.size(), Qt::Uninitialized);
    char* to = out.data();
    for (const QChar c : text) {
        const auto found = bytesOf_.constFind(c.unicode());
        if (found == bytesOf_.cend())
            return std::nullopt;
        *to++ = *found;
    }
    return out;
}
