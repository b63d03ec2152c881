/*
 * Saves a surface as PNG by writing a ".part" file and renaming it to the target. The second
 * overload scales into a temporary surface first and hands that to the first one. The caller keeps
 * ownership of the surface it passes in.
 */
#include "engine/render/PngFile.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fmt/format.h>

#include <system_error>

#include "engine/core/Log.h"

namespace engine {

bool writePngAtomic(SDL_Surface* surface, const std::filesystem::path& path) {
    namespace fs = std::filesystem;
    if (!surface || path.empty()) {
        Log::error(fmt::format("screenshot write failed : {} (nothing to write)", path.string()));
        return false;
    }
    std::error_code ec;
    // The error code is not checked here: if the folder is missing, the save below fails and logs
    // it.
    if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
    fs::path temp = path;
    // Appended to the full name, so "a.png" becomes "a.png.part" in the same folder and the rename
    // stays on one file system.
    temp += ".part";
    if (IMG_SavePNG(surface, temp.c_str()) != 0) {
        Log::error(fmt::format("screenshot write failed : {} ({})", path.string(), IMG_GetError()));
        fs::remove(temp, ec);
        return false;
    }
    fs::rename(temp, path, ec);
    if (ec) {
        Log::error(fmt::format("screenshot write failed : {} ({})", path.string(), ec.message()));
        // This reuses ec, so the message must be logged before the removal overwrites it.
        fs::remove(temp, ec);
        return false;
    }
    return true;
}

bool writePngAtomic(SDL_Surface* surface, const std::filesystem::path& path, int width, int height) {
    // A null surface also goes this way, so that the other overload logs it.
    if (!surface || width <= 0 || height <= 0 || (surface->w == width && surface->h == height))
        return writePngAtomic(surface, path);
    // This format has no alpha channel, so a rescaled picture is written opaque.
    SDL_Surface* scaled = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB24);
    if (!scaled || SDL_BlitScaled(surface, nullptr, scaled, nullptr) != 0) {
        Log::error(fmt::format("screenshot write failed : {} ({})", path.string(), SDL_GetError()));
        if (scaled) SDL_FreeSurface(scaled);
        return false;
    }
    const bool ok = writePngAtomic(scaled, path);
    SDL_FreeSurface(scaled);
    return ok;
}

}  // namespace engine
