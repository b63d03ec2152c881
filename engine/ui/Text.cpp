#include "engine/ui/Text.h"

#include <cmath>

#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"

namespace engine {

void Text::draw(UiDrawContext& ctx) {
    if (m_text.empty()) {
        m_renderedWidth = m_renderedHeight = m_renderedFontSize = 0;
        m_block = TextBlock{};
        return;
    }
    // Render at the pixel size it is shown at, so that it stays sharp at any window size.
    const auto pixels = [&](int size) { return std::max(1, static_cast<int>(std::lround(size * ctx.pixelScale))); };
    TextStyle style;
    style.fontSize = pixels(fontSize);
    style.color = Color{color.r, color.g, color.b, 1.0f};
    style.maxWidth = wrap ? ctx.screenRect.w : 0.0f;
    style.align = alignment;
    style.richText = richText;
    style.lineSpacing = lineSpacing;
    // The fitted size depends on the box's height too; only best fit looks at it.
    const Rect box = bestFit ? Rect{0, 0, ctx.screenRect.w, ctx.screenRect.h} : Rect{};
    if (!m_texture || m_cachedText != m_text || !(m_cachedStyle == style) || !(m_cachedBox == box)) {
        TextRenderer& renderer = TextRenderer::shared();
        TextStyle shown = style;
        if (bestFit) {
            shown.maxWidth = ctx.screenRect.w;
            shown.fontSize = renderer.fitSize(m_text, shown, box.w, box.h, pixels(minFontSize));
        }
        m_texture = renderer.render(m_text, shown);
        m_block = m_texture ? renderer.measure(m_text, shown) : TextBlock{};
        m_fittedSize = shown.fontSize;
        m_cachedText = m_text;
        m_cachedStyle = style;
        m_cachedBox = box;
    }
    if (!m_texture) return;
    const float w = static_cast<float>(m_texture->width()), h = static_cast<float>(m_texture->height());
    m_renderedWidth = ctx.pixelScale > 0 ? w / ctx.pixelScale : 0;
    m_renderedHeight = ctx.pixelScale > 0 ? h / ctx.pixelScale : 0;
    m_renderedFontSize = ctx.pixelScale > 0 ? m_fittedSize / ctx.pixelScale : 0;
    const Rect& r = ctx.screenRect;
    int column = static_cast<int>(alignment) % 3, row = static_cast<int>(alignment) / 3;
    float x = column == 0 ? r.x : column == 1 ? r.x + (r.w - w) / 2 : r.x + r.w - w;
    float y = row == 0 ? r.y : row == 1 ? r.y + (r.h - h) / 2 : r.y + r.h - h;
    m_drawnX = std::round(x);
    m_drawnY = std::round(y);
    if (shadowColor.a > 0.0f) {
        // The glyphs are drawn in the text's colour, so a dark tint gives a dark copy. The offset
        // follows the canvas's fit only: a label in scaled content keeps the same thin shadow.
        const float d = std::round(shadowOffset * ctx.canvas.screenScale());
        Color shade{shadowColor.r, shadowColor.g, shadowColor.b, shadowColor.a * color.a * ctx.alpha};
        ctx.renderer.drawTexture(*m_texture, Rect{}, Rect{m_drawnX + d, m_drawnY + d, w, h}, shade);
    }
    Color tint{1, 1, 1, color.a * ctx.alpha};
    ctx.renderer.drawTexture(*m_texture, Rect{}, Rect{m_drawnX, m_drawnY, w, h}, tint);
}

std::vector<Rect> Text::lineRects() const {
    std::vector<Rect> rects;
    const int column = static_cast<int>(alignment) % 3;
    for (std::size_t l = 0; l < m_block.lines.size(); ++l) {
        const float lineWidth = static_cast<float>(m_block.widths[l]);
        const float offset = column == 0 ? 0.0f : column == 1 ? std::floor((m_block.width - lineWidth) / 2) : m_block.width - lineWidth;
        rects.push_back(Rect{m_drawnX + offset, m_drawnY + static_cast<float>(l) * m_block.lineHeight, lineWidth,
                             static_cast<float>(m_block.fontHeight)});
    }
    return rects;
}

}  // namespace engine
