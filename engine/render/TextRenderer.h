#pragma once
// UTF-8 text to textures with SDL_ttf: line breaks, word wrap (anywhere between Hangul and
// other wide characters), alignment and <color=#rrggbbaa> tags. Uses a Hangul-capable font,
// found on the system (Nanum) or through the "font" setting.

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Color.h"
#include "engine/render/Renderer.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

enum class TextAlign { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

struct TextStyle {
    int fontSize = 32;
    Color color = Color::white();
    float maxWidth = 0.0f;  // 0: no wrapping
    TextAlign align = TextAlign::MiddleCenter;
    bool richText = true;
    float lineSpacing = 1.0f;
    bool operator==(const TextStyle&) const = default;
};

struct TextRun {
    std::string text;
    Color color;
};

class TextRenderer {
public:
    ~TextRenderer();
    // Null when no font could be opened (logged once) or the text is empty.
    std::shared_ptr<Texture> render(const std::string& text, const TextStyle& style);
    // Runs of text with their colours; tags that do not parse stay as text.
    static std::vector<TextRun> parseRichText(const std::string& text, Color base);
    // The lines a text breaks into at `maxWidth` pixels, measured with the font.
    std::vector<std::vector<TextRun>> layout(const std::string& text, const TextStyle& style);
    bool available();
    static std::filesystem::path findFont();

    static TextRenderer& shared();

private:
    TTF_Font* font(int size);
    int measure(TTF_Font* font, const std::string& text);

    std::map<int, TTF_Font*> m_fonts;
    std::filesystem::path m_fontPath;
    bool m_searched = false;
    bool m_failed = false;
};

}  // namespace engine
