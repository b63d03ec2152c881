/*
 * Edits, blends and rescales blocks of pixels held as flat colour arrays, row after row. SetPixels
 * and AddPixels first pass through clip, which trims the block to the texture and notes where the
 * kept part starts in the caller's colours; then the block is either written as it is or blended
 * by PasteColors over what the texture holds. Scaling works out a target size from the mode, then
 * resamples the colours to it. An array does not carry its width, so the caller has to pass the
 * same width the array was made with.
 */
#include "framework/drawing/TextureDrawer.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

#include "engine/render/Renderer.h"
#include "framework/logging/Debug.h"

using engine::Color;
using engine::Rect;
using engine::Texture;
using Colors = TextureDrawer::Colors;

namespace {

// Cuts towards zero, so 5.9 gives 5 and -0.5 gives 0.
int trunc(float v) { return static_cast<int>(v); }

// Writes the part (ox, oy, w, h) of a block that is blockWidth wide.
void writeBlock(Texture& texture, const Colors& colors, int blockWidth, int ox, int oy, int x, int y, int w, int h) {
    // Expects a block already clipped. Source rows are blockWidth apart while the packed copy's
    // rows are w apart, which is why the kept part cannot be passed on directly.
    Colors part(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    for (int row = 0; row < h; ++row)
        for (int col = 0; col < w; ++col)
            part[static_cast<std::size_t>(row) * w + col] =
                colors[static_cast<std::size_t>(oy + row) * blockWidth + (ox + col)];
    texture.setPixels(x, y, w, h, part);
}

// The clipping of SetPixels and AddPixels: the kept block and where it starts in the colours.
struct Clip {
    int x, y, w, h, ox = 0, oy = 0;
    bool empty() const { return w <= 0 || h <= 0; }
};

// An empty result means there is nothing to write, and callers then leave the texture unchanged.
// For x = -3 and w = 10 the kept block has x = 0, w = 7 and ox = 3, so the first three colours of
// each row are skipped.
std::optional<Clip> clip(const Texture& texture, const Colors& colors, int x, int y, int w, int h) {
    if (colors.empty() || w <= 0 || h <= 0) return std::nullopt;
    // The colours are later indexed by w and h alone, so a short array has to be turned away here
    // or the copy would read past its end. A longer one is accepted and its tail ignored.
    if (colors.size() < static_cast<std::size_t>(w) * static_cast<std::size_t>(h)) {
        Debug::LogError(fmt::format("TextureDrawer : {} colours for a block of {}x{}", colors.size(), w, h));
        return std::nullopt;
    }
    Clip c{x, y, w, h};
    const int W = texture.width(), H = texture.height();
    if (c.x < 0) {
        c.ox = -c.x;
        c.w += c.x;
        c.x = 0;
        if (c.empty()) return std::nullopt;
    }
    // The far edge is tested after the near one because it needs the x and w already corrected
    // there.
    if (c.x + c.w > W) {
        c.w = W - c.x;
        if (c.empty()) return std::nullopt;
    }
    if (c.y < 0) {
        c.oy = -c.y;
        c.h += c.y;
        c.y = 0;
        if (c.empty()) return std::nullopt;
    }
    if (c.y + c.h > H) {
        c.h = H - c.y;
        if (c.empty()) return std::nullopt;
    }
    return c;
}

}  // namespace

int TextureDrawer::GetNextPowerOfTwo(float number) { return GetNextPowerOfTwo(trunc(number)); }

int TextureDrawer::GetNextPowerOfTwo(int number) {
    // Zero and negative numbers give 0; otherwise 5 gives 8 and 8 stays 8. The loop stops at 1 <<
    // 30, the largest power of two an int holds, so larger numbers also get that value.
    if (number <= 0) return 0;
    int p = 1;
    while (p < number && p < (1 << 30)) p <<= 1;
    return p;
}

TextureDrawer::TextureRef TextureDrawer::GetNewTexture(int width, int height) { return Texture::create(width, height); }

TextureDrawer::TextureRef TextureDrawer::GetCleanTexture(int width, int height) {
    auto t = GetNewTexture(width, height);
    // Creation can yield null, so the helpers built on it check before drawing and pass the null
    // on to their caller.
    if (t) ClearTexture(*t);
    return t;
}

TextureDrawer::TextureRef TextureDrawer::GetMaskTexture(int width, int height, const Rect& maskBounds) {
    auto t = GetCleanTexture(width, height);
    // The mask is opaque white inside maskBounds and clear elsewhere. The bounds go through
    // SetPixelColors, so their y is measured from the opposite edge to the pixel rows.
    if (t) SetPixelColors(*t, maskBounds, Color{1, 1, 1, 1});
    return t;
}

Texture& TextureDrawer::ClearTexture(Texture& texture) {
    return SetPixelColors(texture, Rect{0, 0, static_cast<float>(texture.width()), static_cast<float>(texture.height())},
                          Color::clear());
}

TextureDrawer::TextureRef TextureDrawer::CopyTexture(const Texture& texture) {
    auto copy = GetNewTexture(texture.width(), texture.height());
    if (copy) copy->setPixels(0, 0, texture.width(), texture.height(), texture.getPixels());
    return copy;
}

Texture& TextureDrawer::SetPixelColors(Texture& texture, const Rect& bounds, Color c) {
    // The area is cut after multiplying, so for positive sides it is never less than the product
    // of the cut sides: 2.5 x 2.5 gives 6 colours for a block of 2 x 2, enough for clip's size
    // check.
    const int count = trunc(bounds.w * bounds.h);
    if (count <= 0) return texture;
    Colors colors(static_cast<std::size_t>(count), c);
    // Turns the rectangle's y round: in a texture 100 high, y = 10 with h = 20 starts at pixel row
    // 70.
    const int y = trunc(static_cast<float>(texture.height()) - bounds.y - bounds.h);
    return SetPixels(texture, colors, trunc(bounds.x), y, trunc(bounds.w), trunc(bounds.h));
}

Texture& TextureDrawer::SetPixels(Texture& texture, const Colors& colors, int x, int y, int w, int h) {
    // The stride passed is the original w, not the clipped c->w, because the colours are still
    // laid out for the whole block.
    if (auto c = clip(texture, colors, x, y, w, h)) writeBlock(texture, colors, w, c->ox, c->oy, c->x, c->y, c->w, c->h);
    return texture;
}

Texture& TextureDrawer::SetPixels(Texture& texture, const Colors& colors, const Rect& bounds) {
    // Here bounds.y is used as a pixel row directly, without the turn that SetPixelColors makes.
    return SetPixels(texture, colors, trunc(bounds.x), trunc(bounds.y), trunc(bounds.w), trunc(bounds.h));
}

// x, y, w and h choose the part of texture2, and sx, sy the place in texture. The part is clamped
// first so that the w and h handed on match the colours read; sx and sy are not shifted by that
// clamping.
Texture& TextureDrawer::SetPixels(Texture& texture, int sx, int sy, const Texture& texture2, int x, int y, int w, int h) {
    // The block as GetPixels clamps it.
    if (x < 0) {
        w = std::max(0, x + w);
        x = 0;
    }
    if (x + w > texture2.width()) w = std::max(0, texture2.width() - x);
    if (y < 0) {
        h = std::max(0, y + h);
        y = 0;
    }
    if (y + h > texture2.height()) h = std::max(0, texture2.height() - y);
    return SetPixels(texture, texture2.getPixels(x, y, w, h), sx, sy, w, h);
}

Texture& TextureDrawer::AddPixels(Texture& texture, const Colors& colors, int x, int y, int w, int h) {
    auto c = clip(texture, colors, x, y, w, h);
    if (!c) return texture;
    // Top and bottom are both cut to the clipped size, so equal indices mean the same pixel when
    // PasteColors walks them.
    Colors top(static_cast<std::size_t>(c->w) * static_cast<std::size_t>(c->h));
    for (int row = 0; row < c->h; ++row)
        for (int col = 0; col < c->w; ++col)
            top[static_cast<std::size_t>(row) * c->w + col] = colors[static_cast<std::size_t>(c->oy + row) * w + (c->ox + col)];
    Colors bottom = texture.getPixels(c->x, c->y, c->w, c->h);
    PasteColors(top, bottom);
    texture.setPixels(c->x, c->y, c->w, c->h, bottom);
    return texture;
}

Texture& TextureDrawer::AddTexture(Texture& texture, const Rect& bounds, const Colors& colors) {
    return AddPixels(texture, colors, trunc(bounds.x), trunc(bounds.y), trunc(bounds.w), trunc(bounds.h));
}

Texture& TextureDrawer::AddTexture(Texture& texture, const Rect& bounds, const Texture& addTex) {
    const int x = trunc(bounds.x), y = trunc(bounds.y), w = trunc(bounds.w), h = trunc(bounds.h);
    // Unlike AddPixels this refuses a block that sticks out instead of trimming it, and addTex
    // must match the block exactly, since the two arrays are blended index by index.
    if (x < 0 || y < 0 || w <= 0 || h <= 0 || x + w > texture.width() || y + h > texture.height() ||
        addTex.width() != w || addTex.height() != h) {
        Debug::LogError(fmt::format("TextureDrawer : AddTexture block {},{} {}x{} does not fit", x, y, w, h));
        return texture;
    }
    Colors bottom = texture.getPixels(x, y, w, h);
    PasteColors(addTex.getPixels(), bottom);
    texture.setPixels(x, y, w, h, bottom);
    return texture;
}

// The result may hold fewer colours than w * h: x = -2 with w = 5 gives rows of 3. A caller whose
// block can cross an edge must work out the clamped width itself, as the SetPixels overload that
// takes a second texture does.
Colors TextureDrawer::GetPixels(const Texture& texture, int x, int y, int w, int h) {
    const int W = texture.width(), H = texture.height();
    if (x < 0) {
        w = std::max(0, x + w);
        x = 0;
    }
    if (x + w > W) w = std::max(0, W - x);
    if (y < 0) {
        h = std::max(0, y + h);
        y = 0;
    }
    if (y + h > H) h = std::max(0, H - y);
    return texture.getPixels(x, y, w, h);
}

Colors TextureDrawer::GetSecuredPixels(const Texture& texture, int x, int y, int width, int height) {
    // A side below 1 becomes 2 and its start moves back one where it can: x = 5 with width 0 reads
    // columns 4 and 5. Nothing here limits the block to the texture's edges.
    if (width < 1) {
        width = 2;
        if (x > 0) --x;
    }
    if (height < 1) {
        height = 2;
        if (y > 0) --y;
    }
    return texture.getPixels(x, y, width, height);
}

Colors& TextureDrawer::PasteColors(const Colors& topPixels, Colors& bottomPixels) {
    if (topPixels.size() < bottomPixels.size())
        Debug::LogError(fmt::format("TextureDrawer : {} top colours over {}", topPixels.size(), bottomPixels.size()));
    // Only the shared length is blended; bottom colours beyond it keep their values.
    const std::size_t n = std::min(topPixels.size(), bottomPixels.size());
    for (std::size_t i = 0; i < n; ++i) {
        const Color& top = topPixels[i];
        Color& bottom = bottomPixels[i];
        // An opaque top hides what is below, and a fully clear bottom has no colour worth mixing
        // in, so both cases copy the top. A top with alpha 0 falls through and changes nothing.
        if (top.a == 1.0f || bottom.a == 0.0f) {
            bottom = top;
        } else if (top.a > 0.0f) {
            // The old alpha is saved because the blend overwrites it. With both alphas at 0.5 the
            // blend gives 0.5 and half the old alpha adds 0.25, making 0.75.
            const float b0 = bottom.a;
            bottom = ColorLerpUnclamped(bottom, top, top.a);
            bottom.a += 0.5f * b0;
        }
    }
    return bottomPixels;
}

// Channels are compared exactly, so a colour that differs by rounding is not replaced. Alpha is
// neither compared nor changed.
Colors& TextureDrawer::ReplaceColors(Colors& colors, Color oldColor, Color newColor) {
    for (auto& c : colors)
        if (c.r == oldColor.r && c.g == oldColor.g && c.b == oldColor.b) {
            c.r = newColor.r;
            c.g = newColor.g;
            c.b = newColor.b;
        }
    return colors;
}

Colors& TextureDrawer::Colorize(Colors& colors, Color tint) {
    for (auto& c : colors) {
        // Tinting subtracts what the tint lacks from white: 0.8 under a tint of 0.75 becomes 0.55.
        // A white tint changes nothing, and alpha is left alone.
        c.r -= 1.0f - tint.r;
        c.g -= 1.0f - tint.g;
        c.b -= 1.0f - tint.b;
    }
    return colors;
}

Colors TextureDrawer::ColorizeAlphas(const std::vector<float>& alphas, Color tint) {
    Colors out;
    out.reserve(alphas.size());
    for (float a : alphas) out.push_back(Color{tint.r, tint.g, tint.b, a});
    return out;
}

Colors& TextureDrawer::MultiplyAlpha(Colors& colors, float alpha) {
    for (auto& c : colors) c.a *= alpha;
    return colors;
}

Colors& TextureDrawer::DivideAlpha(Colors& colors, float alpha) {
    // Zero or a negative divisor leaves the colours as they are, which also avoids dividing by
    // zero.
    if (alpha > 0.0f)
        for (auto& c : colors) c.a /= alpha;
    return colors;
}

Color TextureDrawer::ColorLerpUnclamped(Color c1, Color c2, float value) {
    // A value outside 0 to 1 runs past the ends: from 0 to 1 at value 2 gives 2.
    return Color{c1.r + (c2.r - c1.r) * value, c1.g + (c2.g - c1.g) * value, c1.b + (c2.b - c1.b) * value,
                 c1.a + (c2.a - c1.a) * value};
}

glm::vec2 TextureDrawer::GetScaledSize(const Texture& texture, glm::vec2 size, ScaleMode mode) {
    // The sides are divisors below, so the texture must not be empty. For 100 x 50 in a space of
    // 200 x 200, cropping scales by 4 and cuts 400 x 200 to 200 x 200, while fitting scales by 2
    // and gives 200 x 100.
    const float w = static_cast<float>(texture.width()), h = static_cast<float>(texture.height());
    switch (mode) {
        case ScaleMode::StretchToFill: return size;
        case ScaleMode::ScaleAndCrop: {
            const float s = std::max(size.x / w, size.y / h);
            return {std::min(size.x, s * w), std::min(size.y, s * h)};
        }
        case ScaleMode::ScaleToFit: {
            const float s = std::min(size.x / w, size.y / h);
            return {s * w, s * h};
        }
    }
    return {0.0f, 0.0f};
}

glm::vec2 TextureDrawer::GetScaledSize(const Texture& texture, const Rect& bounds, ScaleMode mode) {
    return GetScaledSize(texture, glm::vec2(bounds.w, bounds.h), mode);
}

Colors TextureDrawer::GetScaledPixels(const Texture& texture, glm::vec2 scaledSize, glm::vec2 size, ScaleMode mode) {
    const int w = texture.width(), h = texture.height();
    switch (mode) {
        case ScaleMode::StretchToFill:
        case ScaleMode::ScaleToFit:
            return GetScaledColorsBilinear(texture.getPixels(), w, h, trunc(scaledSize.x), trunc(scaledSize.y));
        case ScaleMode::ScaleAndCrop: {
            // The scale is worked out again from size because scaledSize has already been cut to
            // the visible part.
            const float s = std::max(size.x / static_cast<float>(w), size.y / static_cast<float>(h));
            const int W2 = trunc(s * static_cast<float>(w)), H2 = trunc(s * static_cast<float>(h));
            auto enlarged = GetNewTexture(W2, H2);
            if (!enlarged) return {};
            enlarged->setPixels(0, 0, W2, H2, GetScaledColorsBilinear(texture.getPixels(), w, h, W2, H2));
            // The cut keeps the lowest columns and the highest rows: an enlarged 200 x 400 picture
            // shown at 200 x 200 gives rows 200 to 399.
            return GetPixels(*enlarged, 0, trunc(static_cast<float>(H2) - scaledSize.y), trunc(scaledSize.x),
                             trunc(scaledSize.y));
        }
    }
    return {};
}

Colors TextureDrawer::GetScaledPixels(const Texture& texture, glm::vec2 size, ScaleMode mode) {
    return GetScaledPixels(texture, GetScaledSize(texture, size, mode), size, mode);
}

Colors TextureDrawer::GetScaledPixels(const Texture& texture, const Rect& bounds, ScaleMode mode) {
    return GetScaledPixels(texture, glm::vec2(bounds.w, bounds.h), mode);
}

Colors TextureDrawer::GetScaledPixels(const Texture& texture, glm::vec2 scaledSize, const Rect& bounds, ScaleMode mode) {
    return GetScaledPixels(texture, scaledSize, glm::vec2(bounds.w, bounds.h), mode);
}

Colors TextureDrawer::GetScaledColors(const Colors& colors, int oldWidth, int oldHeight, int newWidth, int newHeight) {
    return GetScaledColorsBilinear(colors, oldWidth, oldHeight, newWidth, newHeight);
}

Colors TextureDrawer::GetScaledColorsBilinear(const Colors& colors, int oldWidth, int oldHeight, int newWidth,
                                              int newHeight) {
    // Each output side is at least 1, so the steps below never divide by zero and the result
    // always has a colour, a clear one if the input is empty.
    const int nw = newWidth < 2 ? 1 : newWidth;
    const int nh = newHeight < 2 ? 1 : newHeight;
    Colors out(static_cast<std::size_t>(nw) * static_cast<std::size_t>(nh), Color::clear());
    if (colors.empty()) return out;
    const int ow = oldWidth <= 0 ? 2 : oldWidth;
    // Using ow - 1 keeps the right neighbour inside the row: from 4 to 8 wide the step is 0.375,
    // the last column falls at 2.625, and it mixes columns 2 and 3.
    const float xr = static_cast<float>(ow - 1) / static_cast<float>(nw);
    const float yr = oldHeight <= 0 ? 1.0f / static_cast<float>(nh) : static_cast<float>(oldHeight - 1) / static_cast<float>(nh);
    const std::size_t len = colors.size();
    for (int y = 0; y < nh; ++y) {
        int y0;
        float fy;
        // Equal sizes need their own case, as the step is still below 1. For 4 rows it is 0.75,
        // and rounding 0, 0.75, 1.5 and 2.25 up gives rows 0, 1, 2 and 3, a plain copy.
        if (oldHeight == newHeight) {
            y0 = static_cast<int>(std::ceil(yr * static_cast<float>(y)));
            fy = 0.0f;
        } else {
            y0 = trunc(yr * static_cast<float>(y));
            fy = yr * static_cast<float>(y) - static_cast<float>(y0);
        }
        for (int x = 0; x < nw; ++x) {
            int x0;
            float fx;
            if (oldWidth == newWidth) {
                x0 = static_cast<int>(std::ceil(xr * static_cast<float>(x)));
                fx = 0.0f;
            } else {
                x0 = trunc(xr * static_cast<float>(x));
                fx = xr * static_cast<float>(x) - static_cast<float>(x0);
            }
            const std::size_t i = static_cast<std::size_t>(y0) * ow + x0;
            // A block shorter than its sizes say answers its last colour rather than reading past it.
            const Color c00 = colors[std::min(i, len - 1)];
            // On the last row the neighbours at i + ow can lie past the end; c00 stands in for
            // them.
            auto at = [&](std::size_t k) { return k < len ? colors[k] : c00; };
            const Color c10 = at(i + 1), c01 = at(i + ow), c11 = at(i + ow + 1);
            // The weights add up to 1: fx = 0.25 and fy = 0.5 give 0.375, 0.125, 0.375 and 0.125.
            // Only red, green and blue are mixed; alpha is taken whole from c00.
            const float w00 = (1 - fx) * (1 - fy), w10 = fx * (1 - fy), w01 = (1 - fx) * fy, w11 = fx * fy;
            out[static_cast<std::size_t>(y) * nw + x] =
                Color{w00 * c00.r + w10 * c10.r + w01 * c01.r + w11 * c11.r,
                      w00 * c00.g + w10 * c10.g + w01 * c01.g + w11 * c11.g,
                      w00 * c00.b + w10 * c10.b + w01 * c01.b + w11 * c11.b, c00.a};
        }
    }
    return out;
}

Colors TextureDrawer::GetScaledColorsPoint(const Colors& colors, int oldWidth, int oldHeight, int newWidth, int newHeight) {
    const int nw = newWidth < 2 ? 1 : newWidth;
    const int nh = newHeight < 2 ? 1 : newHeight;
    Colors out(static_cast<std::size_t>(nw) * static_cast<std::size_t>(nh), Color::clear());
    if (colors.empty()) return out;
    const std::int64_t ow = oldWidth <= 0 ? 2 : oldWidth;
    // Steps are in 1/65536 of a source pixel, held in 64 bits so the products have room.
    const std::int64_t stepX = (ow * 65536) / nw;
    const std::int64_t stepY = (oldHeight <= 0 ? 131072 : static_cast<std::int64_t>(oldHeight) * 65536) / nh;
    const std::int64_t last = static_cast<std::int64_t>(colors.size()) - 1;
    for (int y = 0; y < nh; ++y)
        for (int x = 0; x < nw; ++x) {
            // The added 1 makes up for the step being rounded down. From 2 to 6 wide the step is
            // 21845, and at x = 3 the product 65535 would still give column 0; with 21846 it is
            // 65538 and gives column 1.
            const std::int64_t index = ow * (((stepY + 1) * y) >> 16) + (((stepX + 1) * x) >> 16);
            // Limiting the index to the last colour covers an array shorter than its stated size.
            out[static_cast<std::size_t>(y) * nw + x] = colors[static_cast<std::size_t>(std::min(index, last))];
        }
    return out;
}
