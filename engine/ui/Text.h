#pragma once
// A text label: UTF-8, alignment, line breaks, word wrap to the rectangle's width and
// <color=#rrggbbaa> tags. Rendered to a texture only when something about it changes.

#include <memory>
#include <string>
#include <vector>

#include "engine/render/TextRenderer.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Text : public Graphic {
public:
    Text() { raycastTarget = false; }

    const std::string& text() const { return m_text; }
    void setText(std::string text) { m_text = std::move(text); }
    int fontSize = 32;
    TextAlign alignment = TextAlign::MiddleCenter;
    bool richText = true;
    bool wrap = true;
    float lineSpacing = 1.0f;
    // Best fit: a text that does not fit its rectangle at `fontSize`, wrapped to its width, is
    // shown at the largest smaller size that fits, down to `minFontSize`.
    bool bestFit = false;
    int minFontSize = 10;
    // A copy of the text drawn behind it, offset right and down by this many canvas units
    // whatever the scale of the content it stands in: light labels on light buttons stay
    // readable. Transparent: none.
    Color shadowColor{0, 0, 0, 0};
    float shadowOffset = 2.0f;

    // Sets best fit with its smallest size.
    void fitDownTo(int minSize) {
        bestFit = true;
        minFontSize = minSize;
    }

    void draw(UiDrawContext& context) override;
    // Size of the rendered text in canvas units (0 before it was first drawn or without a font).
    float renderedWidth() const { return m_renderedWidth; }
    float renderedHeight() const { return m_renderedHeight; }
    // The font size it was last drawn at, in canvas units (fontSize unless best fit shrank it).
    float renderedFontSize() const { return m_renderedFontSize; }
    // Where each line's glyph box was last drawn, in screen pixels.
    std::vector<Rect> lineRects() const;

private:
    std::string m_text;
    std::string m_cachedText;
    TextStyle m_cachedStyle;
    Rect m_cachedBox;
    int m_fittedSize = 0;
    std::shared_ptr<Texture> m_texture;
    TextBlock m_block;
    float m_drawnX = 0, m_drawnY = 0;
    float m_renderedWidth = 0, m_renderedHeight = 0, m_renderedFontSize = 0;
};

}  // namespace engine
