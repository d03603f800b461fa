#include "core/records/MeterRecord.h"

#include <array>

namespace {

// One byte through the shift register, bit 0 first: the meter's own definition of the check.
constexpr quint16 shiftByte(quint16 s, quint8 byte)
{
    for (int bit = 0; bit < 8; ++bit) {
        const unsigned f = ((byte >> bit) ^ (s >> 15) ^ (s >> 11) ^ (s >> 8) ^ (s >> 6)) & 1u;
        s = quint16((s << 1) | f);
    }
    return s;
}

// The register is linear over GF(2), so a byte step splits into independent parts for the high and
// low half of the state and for the data byte: three table look-ups instead of eight bit steps.
struct ByteStep
{
    std::array<quint16, 256> high{}, low{}, data{};
};

constexpr ByteStep makeByteStep()
{
    ByteStep t;
    for (unsigned v = 0; v < 256; ++v) {
        t.high[v] = shiftByte(quint16(v << 8), 0);
        t.low[v] = shiftByte(quint16(v), 0);
        t.data[v] = shiftByte(0, quint8(v));
    }
    return t;
}

constexpr ByteStep Step = makeByteStep();

static_assert(shiftByte(0xAA55, 0x5A) == (Step.high[0xAA] ^ Step.low[0x55] ^ Step.data[0x5A]));

} // namespace

quint16 recordCheck(const void *first20Bytes)
{
    // The 10 little-endian words, least significant bit first, are the 20 bytes in order.
    const auto *bytes = static_cast<const quint8 *>(first20Bytes);
    quint16 s = 0xAA55;
    for (int i = 0; i < 20; ++i)
        s = Step.high[s >> 8] ^ Step.low[s & 0xFF] ^ Step.data[bytes[i]];
    return s;
}
