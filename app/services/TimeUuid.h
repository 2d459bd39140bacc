#pragma once

#include <QUuid>

#include <chrono>
#include <cstdint>

// Time-based unique identifiers (RFC 4122, version 1). Qt makes only random and name-based ones. The node is a
// random 48-bit number with the multicast bit set, as RFC 4122 section 4.5 asks of a node that is not a network
// card's address; the clock sequence is random too, so two identifiers made in the same 100 ns differ.
namespace TimeUuid {

// 100-nanosecond intervals between the start of the Gregorian calendar (1582-10-15) and the Unix epoch.
inline constexpr std::uint64_t GregorianOffset = 0x01B21DD213814000ULL;

// A version-1 identifier for `time` with the given clock sequence (14 bits used) and node (48 bits used;
// the multicast bit is set here).
QUuid make(std::chrono::system_clock::time_point time, std::uint16_t clockSequence, std::uint64_t node);

// A fresh one for now, with a random clock sequence and node.
QUuid create();

// The 60-bit timestamp of a version-1 identifier (100 ns since 1582-10-15), or 0 for another version.
std::uint64_t timestampOf(const QUuid& uuid);

} // namespace TimeUuid
