#pragma once
// Little-endian reads and writes at byte offsets. The wire format has int32 fields at odd
// offsets, so nothing here assumes alignment or the host's byte order.

#include <cstddef>
#include <cstdint>

namespace battle::net {

inline void putLE32(std::uint8_t* out, std::int32_t value) {
    const auto u = static_cast<std::uint32_t>(value);
    out[0] = static_cast<std::uint8_t>(u & 0xFFu);
    out[1] = static_cast<std::uint8_t>((u >> 8) & 0xFFu);
    out[2] = static_cast<std::uint8_t>((u >> 16) & 0xFFu);
    out[3] = static_cast<std::uint8_t>((u >> 24) & 0xFFu);
}

inline std::int32_t getLE32(const std::uint8_t* in) {
    const std::uint32_t u = static_cast<std::uint32_t>(in[0]) | (static_cast<std::uint32_t>(in[1]) << 8) |
                            (static_cast<std::uint32_t>(in[2]) << 16) |
                            (static_cast<std::uint32_t>(in[3]) << 24);
    return static_cast<std::int32_t>(u);
}

}  // namespace battle::net
