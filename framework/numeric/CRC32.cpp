/*
 * Folds bytes into a 32-bit register through a 256-entry table built once per constructed CRC32,
 * always with the same values. The table is static, so table() shows zeros until the first
 * instance exists.
 */
#include "framework/numeric/CRC32.h"

#include <fmt/format.h>

#include "framework/logging/Debug.h"

CRC32::CRC32() { _InitCRC32Table(DEFAULT_32_POLYNOMIAL); }

CRC32* CRC32::GetInstance() {
    static CRC32 instance;
    if (!m_inst) m_inst = &instance;
    return m_inst;
}

void CRC32::_InitCRC32Table(std::uint32_t polynomial) {
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t c = i;
        // Eight shifts, one per bit of the index; a 1 bit shifted out mixes in the polynomial.
        for (int k = 0; k < 8; ++k) c = (c & 1u) ? (c >> 1) ^ polynomial : c >> 1;
        TableOfCRC32[i] = c;
    }
}

std::uint32_t CRC32::GenerateCRC32(std::span<const std::uint8_t> dataBlock, std::uint32_t sizeOfDataBlock) const {
    return GenerateCRC32(dataBlock, sizeOfDataBlock, 0xFFFFFFFFu);
}

std::uint32_t CRC32::GenerateCRC32(std::span<const std::uint8_t> dataBlock, std::uint32_t sizeOfDataBlock,
                                   std::uint32_t _accumulation) const {
    std::size_t count = sizeOfDataBlock;
    if (count > dataBlock.size()) {
        Debug::LogError(fmt::format("GenerateCRC32 : {} bytes asked of a block of {}", count, dataBlock.size()));
        count = dataBlock.size();
    }
    std::uint32_t crc = _accumulation;
    // With no final inversion, a block split over two calls gives the same register as one call.
    for (std::size_t i = 0; i < count; ++i) crc = TableOfCRC32[(crc & 0xFFu) ^ dataBlock[i]] ^ (crc >> 8);
    return crc;
}
