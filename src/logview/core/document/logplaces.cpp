#include "logview/core/document/logplaces.h"

#include "logview/core/bytes/logbytes.h"
#include "logview/core/scan/logscan.h"

qint64 byteOfPlace(const LogBytes& bytes, TextPos place)
{
    const logrows::Row row = logrows::rowAt(bytes, place.row.at);
    // A row's start needs no reading of its characters, so it waits for no verdict on the encoding.
    if (place.column == 0)
        return row.start;
    return row.start + bytes.withSpan(row.start, row.textEnd, [&](QByteArrayView text) {
               return bytesOfUnits(text, bytes.scan().encoding(), place.column);
           });
}

TextPos placeOfByte(const LogBytes& bytes, qint64 at, ByteEdge edge)
{
    const qint64 start = logrows::rowStartAt(bytes, edge == ByteEdge::End ? at - 1 : at);
    return {{start, 0}, bytes.withSpan(start, at, [&](QByteArrayView text) { return bytes.scan().decode(text).size(); })};
}
