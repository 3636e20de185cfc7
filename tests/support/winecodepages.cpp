/*
 * Loads wine's dumped code page tables from the test data the first time each page is asked for,
 * and caches them under a mutex so that threads share one parse. Each table line holds a hex byte
 * or byte pair, then either "lead", "-" or a hex character. Lookups then answer from fixed arrays
 * for single bytes and from a hash for pairs.
 */
#include "support/winecodepages.h"

#include "support/testpaths.h"

#include <QFile>
#include <QMap>

#include <mutex>

const WineCodePage& WineCodePage::of(int codePage)
{
    static std::mutex guard;
    static QMap<int, WineCodePage> pages;
    const std::lock_guard<std::mutex> lock(guard);
    if (!pages.contains(codePage)) {
        QFile file(testDataFolder() + QStringLiteral("/codepages/%1.txt").arg(codePage));
        if (!file.open(QIODevice::ReadOnly))
            qFatal("no table of wine's for code page %d in %s", codePage, qPrintable(file.fileName()));
        WineCodePage& page = pages[codePage];
        // The value -1 marks a byte with no character. Lines whose second field is "-" leave that
        // mark in place.
        page.single_.fill(-1);
        for (const QByteArray& line : file.readAll().split('\n')) {
            const QList<QByteArray> fields = line.split(' ');
            if (fields.size() < 2)
                continue;
            // A key of four hex digits is a lead and trail pair; any other key indexes a single
            // byte.
            const uint bytes = fields[0].toUInt(nullptr, 16);
            if (fields[1] == "lead")
                page.lead_[bytes] = true;
            else if (fields[0].size() == 4)
                page.pairs_.insert(quint16(bytes), char16_t(fields[1].toUInt(nullptr, 16)));
            else if (fields[1] != "-" && fields.size() == 2)
                page.single_[bytes] = int(fields[1].toUInt(nullptr, 16));
        }
        // A trail byte is the low byte of a pair, from 0x40 up, whose character lies outside the
        // private use range 0xE000 to 0xF8FF. For example, a pair 0x8141 read as U+4E00 marks
        // 0x41, while the same pair read as U+E000 marks nothing.
        for (auto it = page.pairs_.cbegin(); it != page.pairs_.cend(); ++it)
            if ((it.key() & 0xFF) >= 0x40 && !(*it >= 0xE000 && *it <= 0xF8FF))
                page.trail_[it.key() & 0xFF] = true;
    }
    return pages[codePage];
}

std::optional<char16_t> WineCodePage::single(unsigned char byte) const
{
    return single_[byte] < 0 ? std::nullopt : std::optional<char16_t>(char16_t(single_[byte]));
}

std::optional<char16_t> WineCodePage::pair(unsigned char lead, unsigned char trail) const
{
    const auto found = pairs_.constFind(quint16(lead << 8 | trail));
    return found == pairs_.cend() ? std::nullopt : std::optional<char16_t>(*found);
}
