#include "logview/core/summary/timetext.h"

#include <cstdint>
#include <cstring>

namespace {
constexpr std::string_view kLowerPhrase = "documentation of project ";
constexpr size_t kPhraseSize = kLowerPhrase.size();
static_assert(kPhraseSize == kTimeLinePhraseSize);
// Its first and last letters, this far apart, are rare together: they pick the places worth a look.
constexpr size_t kLastLetterOffset = kPhraseSize - 2;
constexpr size_t kNone = std::string_view::npos;

// 16 bytes at a time through the compiler's portable vectors (SSE2 on x86-64, NEON on ARM); wider ones
// fall back to single bytes where the machine has no instructions for them.
constexpr size_t kBlock = 16;
using Block = unsigned char __attribute__((vector_size(kBlock)));

void load(Block& block, const char* at)
{
    std::memcpy(&block, at, sizeof block);
}

template <typename Mask>
bool anyLane(const Mask& mask)
{
    uint64_t words[sizeof mask / sizeof(uint64_t)];
    std::memcpy(words, &mask, sizeof mask);
    uint64_t any = 0;
    for (const uint64_t word : words)
        any |= word;
    return any != 0;
}

// The highest lane that is set; there is one.
template <typename Mask>
size_t lastLane(const Mask& mask)
{
    size_t lane = kBlock - 1;
    while (!mask[lane])
        --lane;
    return lane;
}

// Letter case is ignored for the ASCII letters only, as the pattern does on 8-bit text.
bool phraseAt(std::string_view log, size_t at)
{
    for (size_t i = 0; i < kPhraseSize; ++i) {
        const char c = log[at + i];
        const char folded = (c >= 'A' && c <= 'Z') ? char(c | 0x20) : c;
        if (folded != kLowerPhrase[i])
            return false;
    }
    return true;
}

// Walks the log from its end towards its start and stops at the first occurrence that fits.
// A time text runs to the first full stop after it, and that stop needs a byte after it; such a
// stop exists exactly when the time text starts at or before the last full stop but one byte from
// the end. Remembering that last stop while walking makes each occurrence's test short.
// With a `fit` of its own, the scan walks one window of a longer log: the caller's fit knows the
// log's last stop and reads past the window.
class TimeLineScan {
public:
    TimeLineScan(std::string_view log, const LogSpaces& spaces)
        : log_(log), spaces_(&spaces), candidatesEnd_(log.size() - kPhraseSize + 1)
    {
    }
    TimeLineScan(std::string_view window, size_t candidatesEnd, const std::function<std::optional<size_t>(size_t)>& fit)
        : log_(window), candidatesEnd_(candidatesEnd), lastStop_(0), fit_(&fit)
    {
    }
    std::optional<size_t> run();

private:
    std::optional<size_t> visitBytes(size_t from, size_t to);
    std::optional<size_t> visitBlocks(size_t at);
    std::optional<size_t> fitAt(size_t at) const;

    std::string_view log_;
    const LogSpaces* spaces_ = nullptr;
    size_t candidatesEnd_; // the phrase fits in the log before this position
    size_t lastStop_ = kNone; // preset where the caller's fit knows the stops
    const std::function<std::optional<size_t>(size_t)>* fit_ = nullptr;
};

std::optional<size_t> TimeLineScan::run()
{
    // The last byte cannot be the closing stop: the pattern wants something after it.
    if (auto time = visitBytes(candidatesEnd_, log_.size() - 1))
        return time;
    size_t at = candidatesEnd_;
    while (at >= 2 * kBlock) {
        at -= 2 * kBlock;
        if (auto time = visitBlocks(at))
            return time;
    }
    return visitBytes(0, at);
}

// Until a stop has been seen, nothing that starts before it can fit: only stops are looked for.
std::optional<size_t> TimeLineScan::visitBytes(size_t from, size_t to)
{
    for (size_t at = to; at-- > from;) {
        if (lastStop_ == kNone) {
            if (log_[at] == '.')
                lastStop_ = at;
        } else if (at < candidatesEnd_) {
            if (auto time = fitAt(at))
                return time;
        }
    }
    return std::nullopt;
}

// Two blocks at a time: one test for both keeps the loop short.
std::optional<size_t> TimeLineScan::visitBlocks(size_t at)
{
    Block low, high;
    load(low, log_.data() + at);
    load(high, log_.data() + at + kBlock);
    if (lastStop_ == kNone) {
        // A stop in these blocks may still close a time text that starts in them.
        const auto lowStops = low == '.';
        const auto highStops = high == '.';
        if (!anyLane(lowStops | highStops))
            return std::nullopt;
        lastStop_ = anyLane(highStops) ? at + kBlock + lastLane(highStops) : at + lastLane(lowStops);
    }
    Block lowTail, highTail;
    load(lowTail, log_.data() + at + kLastLetterOffset);
    load(highTail, log_.data() + at + kBlock + kLastLetterOffset);
    const auto lowCandidates = ((low | 0x20) == 'd') & ((lowTail | 0x20) == 't');
    const auto highCandidates = ((high | 0x20) == 'd') & ((highTail | 0x20) == 't');
    if (!anyLane(lowCandidates | highCandidates))
        return std::nullopt;
    for (size_t lane = kBlock; lane-- > 0;)
        if (highCandidates[lane])
            if (auto time = fitAt(at + kBlock + lane))
                return time;
    for (size_t lane = kBlock; lane-- > 0;)
        if (lowCandidates[lane])
            if (auto time = fitAt(at + lane))
                return time;
    return std::nullopt;
}

// The start of the time text when the occurrence at `at` fits, given a stop seen after it.
std::optional<size_t> TimeLineScan::fitAt(size_t at) const
{
    if (fit_)
        return phraseAt(log_, at) ? (*fit_)(at) : std::nullopt;
    if (at == 0 || !phraseAt(log_, at) || !spaces_->startsCharacter(qint64(at), [this](qint64 i) { return log_[size_t(i)]; }))
        return std::nullopt;
    const size_t name = at + kPhraseSize;
    size_t end = name;
    while (end < log_.size()) {
        const LogSpaces::Character c = spaces_->characterAt(log_, end);
        if (c.space)
            break;
        end += c.size;
    }
    if (end == name || end >= log_.size() || log_[end] != ' ')
        return std::nullopt;
    const size_t time = end + 1;
    if (time > lastStop_ || log_[time] == '.')
        return std::nullopt;
    return time;
}
} // namespace

std::optional<std::string_view> findTimeText(std::string_view log, const LogSpaces& spaces)
{
    if (log.size() <= kPhraseSize)
        return std::nullopt;
    const std::optional<size_t> time = TimeLineScan(log, spaces).run();
    if (!time)
        return std::nullopt;
    return log.substr(*time, log.find('.', *time) - *time);
}

std::optional<size_t> lastFittingPhrase(std::string_view window, size_t candidatesEnd,
                                        const std::function<std::optional<size_t>(size_t at)>& fit)
{
    if (candidatesEnd == 0)
        return std::nullopt;
    return TimeLineScan(window, candidatesEnd, fit).run();
}
