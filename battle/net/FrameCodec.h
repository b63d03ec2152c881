#pragma once
// Building a battle frame around a record, and taking one queued frame apart again.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace battle::net {

// Lines for the packet log; the reader never stops because of it.
using PacketLog = std::function<void(std::string_view line)>;

// The frame for `record` with the id byte `protocol` (its low 8 bits), or none when there is
// no record or the frame would reach the 4096-byte limit (a record above 4088 bytes).
std::optional<std::vector<std::uint8_t>> BuildFrame(int protocol, const std::uint8_t* record, std::size_t length);

// The record of one frame, or none when the frame is shorter than a header and one record byte,
// or its length field is out of range. Never reads past `size`, whatever the length field says.
// A record whose first byte differs from the frame's id is still returned, after a dump.
std::optional<std::vector<std::uint8_t>> ReadFrame(const std::uint8_t* frame, std::size_t size,
                                                   const PacketLog& log);

}  // namespace battle::net
