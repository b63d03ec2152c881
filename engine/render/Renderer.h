#pragma once
// Drawing for the canvases (and later the world). Coordinates are screen pixels, y downwards.
// The SDL renderer draws; the null renderer only counts, so headless runs cost nothing.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/render/Color.h"

struct SDL_Surface;
struct SDL_Texture;
struct SDL_Renderer;

namespace engine {

// Pixels of an image or a rendered text. The surface stays so the null renderer knows sizes
// and the SDL renderer can make its texture lazily.
class Texture {
public:
    Texture(SDL_Surface* surface, std::string name);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int width() const { return m_width; }
    int height() const { return m_height; }
    const std::string& name() const { return m_name; }
    SDL_Surface* surface() const { return m_surface; }
    SDL_Texture* gpuTexture(SDL_Renderer* renderer);

private:
    SDL_Surface* m_surface = nullptr;
    SDL_Texture* m_texture = nullptr;
    SDL_Renderer* m_owner = nullptr;
    int m_width = 0, m_height = 0;
    std::string m_name;
};

class Renderer {
public:
    virtual ~Renderer() = default;
    virtual int outputWidth() const = 0;
    virtual int outputHeight() const = 0;
    virtual void clear(Color color) = 0;
    virtual void fillRect(const Rect& dst, Color color) = 0;
    // `src` in texture pixels; empty means the whole texture.
    virtual void drawTexture(Texture& texture, const Rect& src, const Rect& dst, Color tint) = 0;
    virtual void setClip(const Rect* clip) = 0;
    std::uint64_t drawCalls() const { return m_drawCalls; }
    void resetDrawCalls() { m_drawCalls = 0; }

protected:
    std::uint64_t m_drawCalls = 0;
};

class NullRenderer final : public Renderer {
public:
    NullRenderer(int width, int height) : m_width(width), m_height(height) {}
    int outputWidth() const override { return m_width; }
    int outputHeight() const override { return m_height; }
    void setOutputSize(int width, int height) {
        m_width = width;
        m_height = height;
    }
    void clear(Color) override {}
    void fillRect(const Rect&, Color) override { ++m_drawCalls; }
    void drawTexture(Texture&, const Rect&, const Rect&, Color) override { ++m_drawCalls; }
    void setClip(const Rect*) override {}

private:
    int m_width, m_height;
};

class SdlRenderer final : public Renderer {
public:
    explicit SdlRenderer(SDL_Renderer* renderer) : m_renderer(renderer) {}
    int outputWidth() const override;
    int outputHeight() const override;
    void clear(Color color) override;
    void fillRect(const Rect& dst, Color color) override;
    void drawTexture(Texture& texture, const Rect& src, const Rect& dst, Color tint) override;
    void setClip(const Rect* clip) override;
    SDL_Renderer* sdl() const { return m_renderer; }

private:
    SDL_Renderer* m_renderer;
};

}  // namespace engine
