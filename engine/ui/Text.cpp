#include "engine/ui/Text.h"

#include <cmath>

#include "engine/render/Renderer.h"

namespace engine {

void Text::draw(UiDrawContext& ctx) {
    if (m_text.empty()) {
        m_renderedWidth = m_renderedHeight = 0;
        return;
    }
    // Render at the pixel size it is shown at, so that it stays sharp at any window size.
    TextStyle style;
    style.fontSize = std::max(1, static_cast<int>(std::lround(fontSize * ctx.pixelScale)));
    style.color = Color{color.r, color.g, color.b, 1.0f};
    style.maxWidth = wrap ? ctx.screenRect.w : 0.0f;
    style.align = alignment;
    style.richText = richText;
    style.lineSpacing = lineSpacing;
    if (!m_texture || m_cachedText != m_text || !(m_cachedStyle == style)) {
        m_texture = TextRenderer::shared().render(m_text, style);
        m_cachedText = m_text;
        m_cachedStyle = style;
    }
    if (!m_texture) return;
    const float w = static_cast<float>(m_texture->width()), h = static_cast<float>(m_texture->height());
    m_renderedWidth = ctx.pixelScale > 0 ? w / ctx.pixelScale : 0;
    m_renderedHeight = ctx.pixelScale > 0 ? h / ctx.pixelScale : 0;
    const Rect& r = ctx.screenRect;
    int column = static_cast<int>(alignment) % 3, row = static_cast<int>(alignment) / 3;
    float x = column == 0 ? r.x : column == 1 ? r.x + (r.w - w) / 2 : r.x + r.w - w;
    float y = row == 0 ? r.y : row == 1 ? r.y + (r.h - h) / 2 : r.y + r.h - h;
    if (shadowColor.a > 0.0f) {
        // The glyphs are drawn in the text's colour, so a dark tint gives a dark copy.
        const float d = std::round(shadowOffset * ctx.pixelScale);
        Color shade{shadowColor.r, shadowColor.g, shadowColor.b, shadowColor.a * color.a * ctx.alpha};
        ctx.renderer.drawTexture(*m_texture, Rect{}, Rect{std::round(x) + d, std::round(y) + d, w, h}, shade);
    }
    Color tint{1, 1, 1, color.a * ctx.alpha};
    ctx.renderer.drawTexture(*m_texture, Rect{}, Rect{std::round(x), std::round(y), w, h}, tint);
}

}  // namespace engine
