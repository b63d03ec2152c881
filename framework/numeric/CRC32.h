#pragma once
// A table-driven CRC-32 over the reflected polynomial. Its result is the register itself,
// without the final inversion of the usual CRC-32 ("123456789" gives 0x340BC6D9, the complement
// of the usual 0xCBF43926); stored checksums rely on that.

#include <array>
#include <cstdint>
#include <span>

class CRC32 {
public:
    static constexpr std::uint32_t DEFAULT_32_POLYNOMIAL = 0xEDB88320u;
    static constexpr std::uint8_t CRC32_SIZE = 4;

    CRC32();
    static CRC32* GetInstance();

    // The first sizeOfDataBlock bytes of dataBlock (no more than it holds: the rest is ignored,
    // logged), from _accumulation; a previous result as _accumulation continues it.
    std::uint32_t GenerateCRC32(std::span<const std::uint8_t> dataBlock, std::uint32_t sizeOfDataBlock) const;
    std::uint32_t GenerateCRC32(std::span<const std::uint8_t> dataBlock, std::uint32_t sizeOfDataBlock,
                                std::uint32_t _accumulation) const;

    static const std::array<std::uint32_t, 256>& table() { return TableOfCRC32; }

private:
    static void _InitCRC32Table(std::uint32_t polynomial);
    static inline std::array<std::uint32_t, 256> TableOfCRC32{};
    static inline CRC32* m_inst = nullptr;
};
