#include "engine/render/ImageGuard.h"

#include <algorithm>
#include <cstddef>
#include <iterator>

namespace engine {
namespace {

std::uint32_t bigEndian32(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}
std::uint32_t bigEndian16(const std::uint8_t* p) { return (std::uint32_t{p[0]} << 8) | p[1]; }

std::optional<ImageHeader> sized(ImageFormat format, std::uint32_t width, std::uint32_t height) {
    if (width == 0 || height == 0 || width > kImageSideMax || height > kImageSideMax) return std::nullopt;
    return ImageHeader{format, width, height};
}

// The signature, then the IHDR chunk, which must come first: length 13, type, width, height.
std::optional<ImageHeader> probePng(std::span<const std::uint8_t> b) {
    constexpr std::size_t kIhdrEnd = 8 + 8 + 13;
    if (b.size() < kIhdrEnd) return std::nullopt;
    if (bigEndian32(&b[8]) != 13 || b[12] != 'I' || b[13] != 'H' || b[14] != 'D' || b[15] != 'R') return std::nullopt;
    return sized(ImageFormat::Png, bigEndian32(&b[16]), bigEndian32(&b[20]));
}

bool isFrameHeader(std::uint8_t marker) {
    // SOF0..SOF15 except DHT (C4), JPG (C8) and DAC (CC).
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// Walks the segments after SOI up to the frame header. Each step moves forward by at least two
// bytes, so the walk ends within the bytes given.
std::optional<ImageHeader> probeJpeg(std::span<const std::uint8_t> b) {
    std::size_t at = 2;
    while (at < b.size()) {
        if (b[at] != 0xFF) return std::nullopt;
        // Any number of 0xFF fill bytes may come before a marker.
        while (at < b.size() && b[at] == 0xFF) ++at;
        if (at >= b.size()) return std::nullopt;
        const std::uint8_t marker = b[at++];
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;  // no length follows
        // Image data, the end or a second start before any frame header: not a picture we take.
        if (marker == 0x00 || marker == 0xD8 || marker == 0xD9 || marker == 0xDA) return std::nullopt;
        if (b.size() - at < 2) return std::nullopt;
        const std::uint32_t length = bigEndian16(&b[at]);
        if (length < 2 || b.size() - at < length) return std::nullopt;
        if (isFrameHeader(marker)) {
            // Length, precision, height, width, component count.
            if (length < 8) return std::nullopt;
            return sized(ImageFormat::Jpeg, bigEndian16(&b[at + 5]), bigEndian16(&b[at + 3]));
        }
        at += length;
    }
    return std::nullopt;
}

}  // namespace

std::optional<ImageHeader> probeImage(std::span<const std::uint8_t> bytes) {
    static constexpr std::uint8_t kPng[] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (bytes.size() >= sizeof kPng && std::equal(std::begin(kPng), std::end(kPng), bytes.begin())) return probePng(bytes);
    if (bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF) return probeJpeg(bytes);
    return std::nullopt;
}

}  // namespace engine
