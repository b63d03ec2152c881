// Picture bytes from outside: the guard refuses what is not a PNG or JPEG of a size that fits,
// and whatever it lets through decodes, if at all, to exactly the size its header declared.
#include <SDL.h>

#include <span>

#include "engine/render/ImageGuard.h"
#include "fuzz/FuzzSupport.h"
#include "services/images/WWWTextureManager.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto header = engine::probeImage(std::span(data, size));
    if (header) {
        FUZZ_CHECK(header->width > 0 && header->height > 0, "a picture side of zero accepted");
        FUZZ_CHECK(header->width <= engine::kImageSideMax && header->height <= engine::kImageSideMax,
                   "a picture over the side limit accepted");
    }
    SDL_Surface* surface = WWWTextureManager::Decode(fuzz::bytesOf(data, size));
    if (!surface) return 0;
    FUZZ_CHECK(header.has_value(), "bytes the guard refuses were decoded");
    FUZZ_CHECK(static_cast<std::uint32_t>(surface->w) == header->width &&
                   static_cast<std::uint32_t>(surface->h) == header->height,
               "a decoded picture of another size than its header's");
    SDL_FreeSurface(surface);
    return 0;
}
