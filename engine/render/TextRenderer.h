#pragma once
// UTF-8 text to textures with SDL_ttf: line breaks, word wrap (at spaces; inside a word only when
// the word alone is wider than the line), alignment and <color=#rrggbbaa> tags. Uses a
// Hangul-capable font, found on the system (Nanum) or through the "font" setting.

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

// A text laid out at one size, in pixels.
struct TextBlock {
    std::vector<std::vector<TextRun>> lines;
    std::vector<int> widths;  // of each line, as drawn
    int lineHeight = 0;       // baseline to baseline
    int fontHeight = 0;       // the glyph box of one line
    int width = 0;            // the widest line
    int height = 0;           // every line's glyph box: lineHeight * (lines - 1) + fontHeight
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
    // The lines with their measures; empty without a font.
    TextBlock measure(const std::string& text, const TextStyle& style);
    // The largest size from `style.fontSize` down to `minSize` at which the text, wrapped to
    // `width`, fits `width` x `height` pixels; `minSize` when none does.
    int fitSize(const std::string& text, const TextStyle& style, float width, float height, int minSize);
    bool available();
    static std::filesystem::path findFont();

    static TextRenderer& shared();

private:
    TTF_Font* font(int size);
    int widthOf(TTF_Font* font, const std::string& text);

    std::map<int, TTF_Font*> m_fonts;
    std::filesystem::path m_fontPath;
    bool m_searched = false;
    bool m_failed = false;
};

}  // namespace engine
