#pragma once
// A text label: UTF-8, alignment, line breaks, word wrap to the rectangle's width and
// <color=#rrggbbaa> tags. Rendered to a texture only when something about it changes.

#include <memory>
#include <string>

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
    // A copy of the text drawn behind it, offset in canvas units (y up): light labels on light
    // buttons stay readable. Transparent: none.
    Color shadowColor{0, 0, 0, 0};
    float shadowOffset = 2.0f;

    void draw(UiDrawContext& context) override;
    // Size of the rendered text in canvas units (0 before it was first drawn or without a font).
    float renderedWidth() const { return m_renderedWidth; }
    float renderedHeight() const { return m_renderedHeight; }

private:
    std::string m_text;
    std::string m_cachedText;
    TextStyle m_cachedStyle;
    std::shared_ptr<Texture> m_texture;
    float m_renderedWidth = 0, m_renderedHeight = 0;
};

}  // namespace engine
