// The picture guard: which bytes may reach an image decoder, told from their header alone.

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/ImageGuard.h"

using engine::ImageFormat;
using engine::ImageHeader;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Highest byte first, as PNG stores its numbers: 4096 becomes 00 00 10 00.
void put32(Bytes& b, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) b.push_back(static_cast<std::uint8_t>(v >> shift));
}
// Highest byte first, as in JPEG segments. Bits above the lowest 16 are dropped, so 65535 is the
// largest size a JPEG header here can declare.
void put16(Bytes& b, std::uint32_t v) {
    b.push_back(static_cast<std::uint8_t>(v >> 8));
    b.push_back(static_cast<std::uint8_t>(v));
}
// Lowest byte first, as BMP stores its numbers: 54 becomes 36 00 00 00.
void putLittle32(Bytes& b, std::uint32_t v) {
    for (int shift = 0; shift < 32; shift += 8) b.push_back(static_cast<std::uint8_t>(v >> shift));
}
Bytes text(std::string_view s) { return Bytes(s.begin(), s.end()); }

// A PNG signature and IHDR chunk (CRC left zero: the guard does not read it).
Bytes pngHeader(std::uint32_t w, std::uint32_t h) {
    Bytes b = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    // The length counts only the chunk's data, 4 + 4 + 5 = 13 bytes, not its type or CRC. The type
    // thus starts at offset 12, the width at 16 and the height at 20. The cases that cut or patch
    // this header depend on those offsets.
    put32(b, 13);
    for (char c : std::string_view("IHDR")) b.push_back(static_cast<std::uint8_t>(c));
    put32(b, w);
    put32(b, h);
    // Bit depth 8 and colour type 6 (RGB with alpha), then compression, filter and interlace
    // methods, all zero.
    b.insert(b.end(), {8, 6, 0, 0, 0});
    put32(b, 0);
    return b;
}

// SOI, a JFIF APP0 segment, then a frame header of `sof`.
Bytes jpegHeader(std::uint32_t w, std::uint32_t h, std::uint8_t sof = 0xC0) {
    Bytes b = {0xFF, 0xD8, 0xFF, 0xE0};
    // A segment's length includes its own two bytes: 2 + 14 = 16. The segment starts at offset 4,
    // so the next marker sits at offset 20, the place the fill-byte and no-marker cases change.
    put16(b, 16);
    b.insert(b.end(), {'J', 'F', 'I', 'F', 0, 1, 1, 0, 0, 1, 0, 1, 0, 0});
    b.insert(b.end(), {0xFF, sof});
    // Again with its own two bytes: 2 + 1 precision + 4 size + 1 component count + 9 for three
    // components = 17.
    put16(b, 17);
    b.push_back(8);
    // JPEG puts the height before the width, the reverse of PNG. The height takes offsets 25 and
    // 26, so a cut to 26 bytes ends in the middle of it.
    put16(b, h);
    put16(b, w);
    b.insert(b.end(), {3, 1, 0x22, 0, 2, 0x11, 1, 3, 0x11, 1});
    return b;
}

// A BMP file and info header declaring `w` x `h`, then a few bytes of "pixels".
Bytes bmpHeader(std::uint32_t w, std::uint32_t h) {
    Bytes b = {'B', 'M'};
    putLittle32(b, 72);
    putLittle32(b, 0);
    putLittle32(b, 54);
    putLittle32(b, 40);
    putLittle32(b, w);
    putLittle32(b, h);
    b.insert(b.end(), {1, 0, 32, 0});
    for (int i = 0; i < 6; ++i) putLittle32(b, 0);
    // The headers take 14 + 40 = 54 bytes, which leaves 18 bytes of filler. At 32 bits a pixel,
    // 65535 x 65535 would need about 17 GB, declared by a file of 72 bytes.
    b.resize(72, 0x7F);
    return b;
}

// A real picture as the image library writes it.
Bytes encoded(bool jpeg) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 16, 12, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 30, 30, 255));
    const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                       ("lexidash-guard-" + std::to_string(::getpid()) + (jpeg ? ".jpg" : ".png"));
    const int status = jpeg ? IMG_SaveJPG(s, file.c_str(), 90) : IMG_SavePNG(s, file.c_str());
    SDL_FreeSurface(s);
    // An empty result tells the caller that the library could not write the format.
    if (status != 0) return {};
    std::ifstream in(file, std::ios::binary);
    Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove(file);
    return bytes;
}

Bytes cut(Bytes b, std::size_t size) {
    b.resize(size);
    return b;
}

TEST(ImageGuard, AcceptsOnlyPngAndJpegOfASizeThatFits) {
    struct Case {
        const char* name;
        Bytes bytes;
        std::optional<ImageHeader> expected;
    };
    Bytes svg = text(R"(<svg width="99999" height="99999"/>)");
    // The markup has 35 characters; spaces bring it to the 53 bytes its case names.
    svg.resize(53, ' ');
    Bytes jpegWithFill = jpegHeader(16, 12);
    // Offset 20 holds the 0xFF of the frame marker, so the marker now reads FF FF FF C0. JPEG
    // allows any number of such fill bytes before a marker's code.
    jpegWithFill.insert(jpegWithFill.begin() + 20, {0xFF, 0xFF});
    Bytes jpegRestartFirst = jpegHeader(16, 12);
    // A restart marker has no length field. A reader that took the next two bytes, FF E0, for a
    // length would skip 65504 bytes and miss the frame header.
    jpegRestartFirst.insert(jpegRestartFirst.begin() + 2, {0xFF, 0xD0});
    Bytes jpegScanFirst = {0xFF, 0xD8, 0xFF, 0xDA, 0x00, 0x08};
    jpegScanFirst.resize(40, 0);
    Bytes jpegLongSegment = jpegHeader(16, 12);
    // The length becomes 0x00F0 = 240, while the whole file has 39 bytes.
    jpegLongSegment[5] = 0xF0;  // the APP0 segment runs past the end
    // A length of 5 covers itself, the precision and the height, so there is no width to read.
    Bytes jpegShortFrame = {0xFF, 0xD8, 0xFF, 0xC0, 0x00, 0x05, 8, 0, 12};
    Bytes jpegNoMarker = jpegHeader(16, 12);
    jpegNoMarker[20] = 0x12;
    const Bytes png = encoded(false);
    const Bytes jpeg = encoded(true);
    ASSERT_FALSE(png.empty());
    ASSERT_FALSE(jpeg.empty());

    // The sizes stand on both sides of the limit: 4096 passes and 4097 fails, tried for width and
    // height apart. A width of 2^32-1 read as a signed number would be -1 and slip under an upper
    // limit. DHT (0xC4) lies among the codes of the frame headers but carries Huffman tables, so
    // the bytes after it are no size.
    const Case cases[] = {
        {"a 53-byte SVG", svg, std::nullopt},
        {"a 72-byte BMP declaring 65535 x 65535", bmpHeader(65535, 65535), std::nullopt},
        {"a small GIF", Bytes{'G', 'I', 'F', '8', '9', 'a', 0x10, 0, 0x0C, 0, 0x80, 0, 0}, std::nullopt},
        {"nothing", {}, std::nullopt},
        {"a web page", text("<html><body>not found</body></html>"), std::nullopt},
        {"a PNG header claiming 100000 x 100000", pngHeader(100000, 100000), std::nullopt},
        {"a PNG 4097 wide", pngHeader(4097, 1), std::nullopt},
        {"a PNG 4097 high", pngHeader(1, 4097), std::nullopt},
        {"a PNG of zero width", pngHeader(0, 10), std::nullopt},
        {"a PNG of width 2^32-1", pngHeader(0xFFFFFFFF, 1), std::nullopt},
        {"a PNG header of the largest size", pngHeader(4096, 4096), ImageHeader{ImageFormat::Png, 4096, 4096}},
        {"a PNG cut inside IHDR", cut(pngHeader(16, 12), 20), std::nullopt},
        {"a PNG signature alone", cut(pngHeader(16, 12), 8), std::nullopt},
        {"a PNG whose first chunk is not IHDR", [] {
             Bytes b = pngHeader(16, 12);
             // Only the chunk type changes. The size stays a valid 16 x 12, so a refusal must come
             // from the type.
             b[12] = 'I', b[13] = 'D', b[14] = 'A', b[15] = 'T';
             return b;
         }(), std::nullopt},
        {"a small PNG", png, ImageHeader{ImageFormat::Png, 16, 12}},
        {"a small JPEG", jpeg, ImageHeader{ImageFormat::Jpeg, 16, 12}},
        {"a JPEG header claiming 65535 x 65535", jpegHeader(65535, 65535), std::nullopt},
        {"a JPEG 5000 wide", jpegHeader(5000, 100), std::nullopt},
        {"a JPEG whose height comes later (zero)", jpegHeader(16, 0), std::nullopt},
        {"a JPEG of the largest size", jpegHeader(4096, 4096), ImageHeader{ImageFormat::Jpeg, 4096, 4096}},
        {"a progressive JPEG", jpegHeader(30, 20, 0xC2), ImageHeader{ImageFormat::Jpeg, 30, 20}},
        {"a JPEG with fill bytes before a marker", jpegWithFill, ImageHeader{ImageFormat::Jpeg, 16, 12}},
        {"a JPEG with a restart marker first", jpegRestartFirst, ImageHeader{ImageFormat::Jpeg, 16, 12}},
        {"a JPEG truncated inside its first segment", cut(jpeg, 10), std::nullopt},
        {"a JPEG truncated inside its frame header", cut(jpegHeader(16, 12), 26), std::nullopt},
        {"a JPEG cut just after SOI", cut(jpeg, 3), std::nullopt},
        {"a JPEG whose scan comes before a frame header", jpegScanFirst, std::nullopt},
        {"a JPEG segment longer than the file", jpegLongSegment, std::nullopt},
        {"a JPEG frame header too short to hold a size", jpegShortFrame, std::nullopt},
        {"a JPEG with garbage where a marker belongs", jpegNoMarker, std::nullopt},
        {"DHT is not a frame header", jpegHeader(16, 12, 0xC4), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto header = engine::probeImage(c.bytes);
        ASSERT_EQ(header.has_value(), c.expected.has_value());
        // The ASSERT above made both sides agree, so past this line the expected header holds a
        // value and may be dereferenced.
        if (!header) continue;
        EXPECT_EQ(header->format, c.expected->format);
        EXPECT_EQ(header->width, c.expected->width);
        EXPECT_EQ(header->height, c.expected->height);
    }
}

}  // namespace
