#pragma once
// Textures and colour blocks in main memory: blank and mask textures, filled and pasted blocks
// clipped at the texture's edges, alpha blending, colour tweaks, and rescaling (bilinear or
// nearest pixel), also into a box by a scale mode. Blocks run row by row from the bottom row,
// each row from the left; only SetPixelColors takes its rectangle from the top-left. The
// quirks of the rescalers (alpha not interpolated, samples running slightly ahead, the crop
// keeping the top-left part) are kept on purpose: pictures made with them look that way.

#include <memory>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/Color.h"

namespace engine {
class Texture;
}

class TextureDrawer {
public:
    using Colors = std::vector<engine::Color>;
    using TextureRef = std::shared_ptr<engine::Texture>;
    enum class ScaleMode { StretchToFill = 0, ScaleAndCrop = 1, ScaleToFit = 2 };

    static int GetNextPowerOfTwo(float number);
    static int GetNextPowerOfTwo(int number);

    static TextureRef GetNewTexture(int width, int height);
    static TextureRef GetCleanTexture(int width, int height);
    // Opaque white inside maskBounds (top-left origin).
    static TextureRef GetMaskTexture(int width, int height, const engine::Rect& maskBounds);
    static engine::Texture& ClearTexture(engine::Texture& texture);
    static TextureRef CopyTexture(const engine::Texture& texture);

    // bounds from the top-left, as on screen.
    static engine::Texture& SetPixelColors(engine::Texture& texture, const engine::Rect& bounds, engine::Color c);
    // Clipped at the edges; colours must hold w * h entries (a shorter block writes nothing,
    // logged).
    static engine::Texture& SetPixels(engine::Texture& texture, const Colors& colors, int x, int y, int w, int h);
    static engine::Texture& SetPixels(engine::Texture& texture, const Colors& colors, const engine::Rect& bounds);
    // The block (x, y, w, h) of texture2, clamped to it, to (sx, sy) of texture, clipped.
    static engine::Texture& SetPixels(engine::Texture& texture, int sx, int sy, const engine::Texture& texture2, int x,
                                      int y, int w, int h);
    // Blended over what is there with PasteColors, clipped like SetPixels.
    static engine::Texture& AddPixels(engine::Texture& texture, const Colors& colors, int x, int y, int w, int h);
    static engine::Texture& AddTexture(engine::Texture& texture, const engine::Rect& bounds, const Colors& colors);
    // addTex over the block at bounds (bottom-left origin), unclipped: a block outside the
    // texture or of another size than addTex writes nothing (logged).
    static engine::Texture& AddTexture(engine::Texture& texture, const engine::Rect& bounds, const engine::Texture& addTex);
    static Colors GetPixels(const engine::Texture& texture, int x, int y, int w, int h);
    static Colors GetSecuredPixels(const engine::Texture& texture, int x, int y, int width, int height);

    // top over bottom, in bottomPixels; a shorter top blends only its length (logged).
    static Colors& PasteColors(const Colors& topPixels, Colors& bottomPixels);
    static Colors& ReplaceColors(Colors& colors, engine::Color oldColor, engine::Color newColor);
    static Colors& Colorize(Colors& colors, engine::Color tint);
    static Colors ColorizeAlphas(const std::vector<float>& alphas, engine::Color tint);
    static Colors& MultiplyAlpha(Colors& colors, float alpha);
    static Colors& DivideAlpha(Colors& colors, float alpha);
    static engine::Color ColorLerpUnclamped(engine::Color c1, engine::Color c2, float value);

    static glm::vec2 GetScaledSize(const engine::Texture& texture, glm::vec2 size, ScaleMode mode);
    static glm::vec2 GetScaledSize(const engine::Texture& texture, const engine::Rect& bounds, ScaleMode mode);
    // Empty for an unknown mode.
    static Colors GetScaledPixels(const engine::Texture& texture, glm::vec2 scaledSize, glm::vec2 size, ScaleMode mode);
    static Colors GetScaledPixels(const engine::Texture& texture, glm::vec2 size, ScaleMode mode);
    static Colors GetScaledPixels(const engine::Texture& texture, const engine::Rect& bounds, ScaleMode mode);
    static Colors GetScaledPixels(const engine::Texture& texture, glm::vec2 scaledSize, const engine::Rect& bounds,
                                  ScaleMode mode);
    static Colors GetScaledColors(const Colors& colors, int oldWidth, int oldHeight, int newWidth, int newHeight);
    static Colors GetScaledColorsBilinear(const Colors& colors, int oldWidth, int oldHeight, int newWidth, int newHeight);
    static Colors GetScaledColorsPoint(const Colors& colors, int oldWidth, int oldHeight, int newWidth, int newHeight);
};
