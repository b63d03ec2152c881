#pragma once
// The check that bytes from outside (a download, a cached file) pass before any image decoder
// sees them: only PNG and JPEG, told by their signature, and only sizes that fit in memory,
// read from the header. Image decoders accept many formats by content and trust the size a
// header declares, so a few bytes can otherwise ask for gigabytes.
//
// Standard library only: it runs on any bytes, on any thread.

#include <cstdint>
#include <optional>
#include <span>

namespace engine {

enum class ImageFormat { Png, Jpeg };

struct ImageHeader {
    ImageFormat format;
    std::uint32_t width;
    std::uint32_t height;
};

// Largest accepted width and height.
inline constexpr std::uint32_t kImageSideMax = 4096;

// The format and size the header declares; nullopt for another format, a header cut short or
// malformed, a zero side or a side over kImageSideMax. Reads only the header (for JPEG, the
// segments before the frame header), never more than the bytes given.
std::optional<ImageHeader> probeImage(std::span<const std::uint8_t> bytes);

}  // namespace engine
