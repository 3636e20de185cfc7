#pragma once
// The sizes the log viewer reads a log in: its blocks (LogSource), the segments a long line is cut
// into (logrows), the chunks that Find and a copy read at a time, and the slices Find looks through
// a chunk in, backwards. A build may set them smaller: the fuzz build does (VARNEL_FUZZ_LOG_SIZES),
// so that a log of a few kilobytes crosses many of their edges. The program and its tests use these.
#include <QtGlobal>

#ifndef VARNEL_LOG_BLOCK_BYTES
#define VARNEL_LOG_BLOCK_BYTES (64 * 1024)
#endif
#ifndef VARNEL_LOG_SEGMENT_BYTES
#define VARNEL_LOG_SEGMENT_BYTES 2048
#endif
#ifndef VARNEL_LOG_CHUNK_BYTES
#define VARNEL_LOG_CHUNK_BYTES (1 << 20)
#endif
#ifndef VARNEL_LOG_SLICE_BYTES
#define VARNEL_LOG_SLICE_BYTES (64 * 1024)
#endif

namespace logsizes {
inline constexpr qint64 kBlockBytes = VARNEL_LOG_BLOCK_BYTES;
inline constexpr qint64 kSegmentBytes = VARNEL_LOG_SEGMENT_BYTES;
inline constexpr qint64 kChunkBytes = VARNEL_LOG_CHUNK_BYTES;
inline constexpr qint64 kSliceBytes = VARNEL_LOG_SLICE_BYTES;
static_assert(kSegmentBytes >= 64 && kSegmentBytes < kBlockBytes, "a segment's cut margin holds a character");
static_assert(kChunkBytes % kBlockBytes == 0 && kSliceBytes <= kChunkBytes, "a chunk is whole blocks");
} // namespace logsizes
