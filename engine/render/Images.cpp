/*
 * Turns a resource path into a shared sprite: a cache lookup first, then the resource store,
 * SDL_image decoding and conversion to one pixel layout. Only successes enter the cache, so a path
 * that failed is tried again on the next call.
 */
#include "engine/render/Images.h"

#include <SDL_image.h>
#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/storage/ResourceStore.h"

namespace engine {

SpriteRef Images::sprite(std::string_view resourcePath) {
    auto it = m_cache.find(resourcePath);
    if (it != m_cache.end()) return it->second;
    auto file = Runtime::current().resources().find(resourcePath);
    if (!file) return nullptr;
    SDL_Surface* loaded = IMG_Load(file->c_str());
    if (!loaded) {
        Log::error(fmt::format("image decode failed : {} ({})", file->string(), IMG_GetError()));
        return nullptr;
    }
    // One pixel layout for everything we draw or blit.
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    // Released before the check, so the decoded surface is freed whether or not the conversion
    // worked.
    SDL_FreeSurface(loaded);
    if (!surface) return nullptr;
    auto sprite = std::make_shared<Sprite>();
    // The texture takes the surface over and frees it in its destructor.
    sprite->texture = std::make_shared<Texture>(surface, std::string(resourcePath));
    // The part after the last slash, or the whole path without one: "ui/icons/a.png" gives
    // "a.png".
    sprite->name = std::string(resourcePath.substr(resourcePath.rfind('/') == std::string_view::npos ? 0 : resourcePath.rfind('/') + 1));
    m_cache.emplace(std::string(resourcePath), sprite);
    return sprite;
}

Images& Images::shared() { return Runtime::current().images(); }

}  // namespace engine
