/*
 * Builds and reads version 1 (time-based) UUIDs. make packs three inputs into the RFC 4122 fields:
 * a count of 100-nanosecond ticks shifted by GregorianOffset, a 14-bit clock sequence and a 48-bit
 * node. create draws the clock sequence and node from the system random generator. timestampOf
 * takes the tick count back out.
 */
#include "TimeUuid.h"

#include <QRandomGenerator>

namespace TimeUuid {

QUuid make(std::chrono::system_clock::time_point time, std::uint16_t clockSequence, std::uint64_t node)
{
    const auto sinceEpoch = std::chrono::duration_cast<std::chrono::nanoseconds>(time.time_since_epoch()).count();
    const std::uint64_t ticks = GregorianOffset + std::uint64_t(sinceEpoch / 100);

    const auto timeLow = std::uint32_t(ticks & 0xFFFFFFFFULL);
    const auto timeMid = std::uint16_t((ticks >> 32) & 0xFFFF);
    // Only 60 bits of ticks fit; the top four bits of this field hold version 1 (0x1000).
    const auto timeHighAndVersion = std::uint16_t(((ticks >> 48) & 0x0FFF) | 0x1000);
    // The variant is RFC 4122's: the two top bits of the clock sequence are 1 0.
    const auto clockHigh = std::uint8_t(((clockSequence >> 8) & 0x3F) | 0x80);
    const auto clockLow = std::uint8_t(clockSequence & 0xFF);
    // Keeps the low 48 bits and sets the multicast bit, which marks a random node rather than a
    // hardware address.
    const std::uint64_t nodeBits = (node & 0xFFFFFFFFFFFFULL) | 0x010000000000ULL; // multicast bit
    return QUuid(timeLow, timeMid, timeHighAndVersion, clockHigh, clockLow, std::uint8_t(nodeBits >> 40),
                 std::uint8_t(nodeBits >> 32), std::uint8_t(nodeBits >> 24), std::uint8_t(nodeBits >> 16),
                 std::uint8_t(nodeBits >> 8), std::uint8_t(nodeBits));
}

QUuid create()
{
    QRandomGenerator* random = QRandomGenerator::system();
    // bounded(0x4000) gives 0 to 16383, exactly the 14 bits left beside the variant bits.
    return make(std::chrono::system_clock::now(), std::uint16_t(random->bounded(0x4000)), random->generate64());
}

std::uint64_t timestampOf(const QUuid& uuid)
{
    // Any other version yields 0; the result still includes GregorianOffset, so it is not a Unix
    // time.
    if (uuid.version() != QUuid::Time)
        return 0;
    return (std::uint64_t(uuid.data3 & 0x0FFF) << 48) | (std::uint64_t(uuid.data2) << 32) | uuid.data1;
}

} // namespace TimeUuid
