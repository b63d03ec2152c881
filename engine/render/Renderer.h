#pragma once
// Drawing for the world and the canvases. Coordinates are screen pixels, y downwards.
// The SDL renderer draws; the null renderer only counts, so headless runs cost nothing.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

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

    // A blank texture of 8-bit channels (alpha, red, green, blue), every pixel transparent
    // black; null for a size below 1.
    static std::shared_ptr<Texture> create(int width, int height, std::string name = {});

    int width() const { return m_width; }
    int height() const { return m_height; }
    const std::string& name() const { return m_name; }
    SDL_Surface* surface() const { return m_surface; }
    SDL_Texture* gpuTexture(SDL_Renderer* renderer);

    // Pixel blocks, row by row from the bottom row up, each row from left to right; (0, 0) is
    // the bottom-left pixel. Reads outside the texture give transparent black, writes outside
    // it are dropped. Colours are stored with 8 bits per channel.
    std::vector<Color> getPixels(int x, int y, int w, int h) const;
    std::vector<Color> getPixels() const { return getPixels(0, 0, m_width, m_height); }
    Color getPixel(int x, int y) const;
    // `colors` must hold w * h colours; a shorter block writes nothing (logged).
    void setPixels(int x, int y, int w, int h, const std::vector<Color>& colors);
    void setPixel(int x, int y, Color color);
    // Counts the pixel changes; the GPU copy is remade when it lags behind.
    std::uint64_t version() const { return m_version; }
    // False (logged) when the file cannot be written.
    bool savePng(const std::filesystem::path& path) const;

    // The renderer is going away and takes its textures with it: forget the copies it made.
    static void forgetRenderer(SDL_Renderer* renderer);

private:
    bool ensureArgb();

    SDL_Surface* m_surface = nullptr;
    SDL_Texture* m_texture = nullptr;
    SDL_Renderer* m_owner = nullptr;
    std::uint64_t m_version = 0;
    std::uint64_t m_gpuVersion = 0;
    int m_width = 0, m_height = 0;
    std::string m_name;
};

// A corner of a drawn triangle: screen pixels, its colour, and texture coordinates (0..1).
struct Vertex2D {
    float x, y;
    Color color;
    float u, v;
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
    // A list of triangles (count a multiple of 3), textured when `texture` is set. The base only
    // counts, so renderers that do not draw the world need not know it.
    virtual void drawGeometry(Texture* texture, const Vertex2D* vertices, int count) {
        (void)texture;
        (void)vertices;
        countGeometry(count);
    }
    std::uint64_t drawCalls() const { return m_drawCalls; }
    // Vertices handed to drawGeometry since the last reset.
    std::uint64_t geometryVertices() const { return m_geometryVertices; }
    void resetDrawCalls() {
        m_drawCalls = 0;
        m_geometryVertices = 0;
    }

protected:
    void countGeometry(int count) {
        if (count <= 0) return;
        ++m_drawCalls;
        m_geometryVertices += static_cast<std::uint64_t>(count);
    }
    std::uint64_t m_drawCalls = 0;
    std::uint64_t m_geometryVertices = 0;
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
    void drawGeometry(Texture*, const Vertex2D*, int count) override { countGeometry(count); }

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
    void drawGeometry(Texture* texture, const Vertex2D* vertices, int count) override;
    SDL_Renderer* sdl() const { return m_renderer; }

private:
    SDL_Renderer* m_renderer;
};

}  // namespace engine
