#include "core/records/MeterRecord.h"

quint16 RecordCheck(const void *first20Bytes)
{
    const auto *bytes = static_cast<const quint8 *>(first20Bytes);
    quint16 s = 0xAA55;
    // 10 little-endian words, least significant bit first: the bytes in order, each from bit 0.
    for (int i = 0; i < 20; ++i) {
        for (int bit = 0; bit < 8; ++bit) {
            const unsigned f = ((bytes[i] >> bit) ^ (s >> 15) ^ (s >> 11) ^ (s >> 8) ^ (s >> 6)) & 1u;
            s = quint16((s << 1) | f);
        }
    }
    return s;
}
