#pragma once
// PNG files written whole or not at all: the picture goes to a temporary name beside the
// target and is renamed over it once complete, so a reader never sees half a file.

#include <filesystem>

struct SDL_Surface;

namespace engine {

// Creates the folder when missing. False (logged) when anything fails; the target is then
// left as it was.
bool writePngAtomic(SDL_Surface* surface, const std::filesystem::path& path);
// The picture rescaled to width x height first (both above 0; otherwise as it is).
bool writePngAtomic(SDL_Surface* surface, const std::filesystem::path& path, int width, int height);

}  // namespace engine
