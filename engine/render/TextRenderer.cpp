#include "engine/render/TextRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Settings.h"

namespace engine {
namespace {

bool ensureTtf() {
    static bool ok = TTF_WasInit() || TTF_Init() == 0;
    return ok;
}

// Byte length of the UTF-8 sequence that starts with `c`.
std::size_t utf8Length(unsigned char c) {
    if (c < 0x80) return 1;
    if ((c >> 5) == 0x6) return 2;
    if ((c >> 4) == 0xE) return 3;
    if ((c >> 3) == 0x1E) return 4;
    return 1;
}

// Wide characters (Hangul, CJK) may break anywhere; Latin text breaks at spaces.
bool wideCharacter(const std::string& s, std::size_t i) { return static_cast<unsigned char>(s[i]) >= 0xE0; }

}  // namespace

TextRenderer::~TextRenderer() {
    for (auto& [size, f] : m_fonts)
        if (f) TTF_CloseFont(f);
}

std::filesystem::path TextRenderer::findFont() {
    if (auto configured = Settings::shared().get("font")) return *configured;
    const char* candidates[] = {
        "/usr/share/fonts/truetype/nanum/NanumGothic.ttf",
        "/usr/share/fonts/truetype/nanum/NanumBarunGothic.ttf",
        "/usr/share/fonts/truetype/nanum/NanumSquareR.ttf",
        "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
        "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    };
    std::error_code ec;
    for (const char* c : candidates)
        if (std::filesystem::exists(c, ec)) return c;
    return {};
}

bool TextRenderer::available() { return font(16) != nullptr; }

TTF_Font* TextRenderer::font(int size) {
    if (m_failed) return nullptr;
    auto it = m_fonts.find(size);
    if (it != m_fonts.end()) return it->second;
    if (!ensureTtf()) {
        Log::error(fmt::format("font system could not start: {}", TTF_GetError()));
        m_failed = true;
        return nullptr;
    }
    if (!m_searched) {
        m_fontPath = findFont();
        m_searched = true;
        if (m_fontPath.empty()) {
            Log::error("no font found: install fonts-nanum or set the \"font\" setting");
            m_failed = true;
            return nullptr;
        }
    }
    TTF_Font* f = TTF_OpenFont(m_fontPath.c_str(), std::max(size, 1));
    if (!f) {
        Log::error(fmt::format("font open failed : {} ({})", m_fontPath.string(), TTF_GetError()));
        m_failed = true;
        return nullptr;
    }
    m_fonts.emplace(size, f);
    return f;
}

int TextRenderer::measure(TTF_Font* f, const std::string& text) {
    int w = 0, h = 0;
    if (text.empty()) return 0;
    TTF_SizeUTF8(f, text.c_str(), &w, &h);
    return w;
}

std::vector<TextRun> TextRenderer::parseRichText(const std::string& text, Color base) {
    std::vector<TextRun> runs;
    std::vector<Color> stack{base};
    std::string current;
    auto flush = [&] {
        if (!current.empty()) runs.push_back(TextRun{current, stack.back()});
        current.clear();
    };
    std::size_t i = 0;
    while (i < text.size()) {
        if (text.compare(i, 7, "<color=") == 0) {
            auto close = text.find('>', i);
            if (close != std::string::npos) {
                std::string value = text.substr(i + 7, close - i - 7);
                if (!value.empty() && value.front() == '"' && value.back() == '"' && value.size() >= 2)
                    value = value.substr(1, value.size() - 2);
                if (auto c = Color::parse(value)) {
                    flush();
                    stack.push_back(Color{c->r, c->g, c->b, c->a * base.a});
                    i = close + 1;
                    continue;
                }
            }
        } else if (text.compare(i, 8, "</color>") == 0 && stack.size() > 1) {
            flush();
            stack.pop_back();
            i += 8;
            continue;
        }
        current += text[i++];
    }
    flush();
    return runs;
}

std::vector<std::vector<TextRun>> TextRenderer::layout(const std::string& text, const TextStyle& style) {
    TTF_Font* f = font(style.fontSize);
    std::vector<TextRun> runs = style.richText ? parseRichText(text, style.color) : std::vector<TextRun>{{text, style.color}};
    std::vector<std::vector<TextRun>> lines(1);
    std::string lineText;  // plain text of the current line, for measuring

    auto append = [&](const std::string& piece, Color color) {
        auto& line = lines.back();
        if (!line.empty() && line.back().color == color) line.back().text += piece;
        else line.push_back(TextRun{piece, color});
        lineText += piece;
    };
    auto newLine = [&] {
        lines.emplace_back();
        lineText.clear();
    };

    for (const TextRun& run : runs) {
        std::size_t i = 0;
        while (i < run.text.size()) {
            if (run.text[i] == '\n') {
                newLine();
                ++i;
                continue;
            }
            // The next piece: one wide character, or a word with the spaces before it.
            std::size_t end = i;
            if (wideCharacter(run.text, i)) {
                end = i + utf8Length(static_cast<unsigned char>(run.text[i]));
            } else {
                while (end < run.text.size() && run.text[end] == ' ') ++end;
                while (end < run.text.size() && run.text[end] != ' ' && run.text[end] != '\n' && !wideCharacter(run.text, end))
                    end += utf8Length(static_cast<unsigned char>(run.text[end]));
            }
            std::string piece = run.text.substr(i, end - i);
            if (f && style.maxWidth > 0 && !lineText.empty() && measure(f, lineText + piece) > style.maxWidth) {
                newLine();
                auto firstNonSpace = piece.find_first_not_of(' ');
                piece = firstNonSpace == std::string::npos ? std::string() : piece.substr(firstNonSpace);
            }
            if (!piece.empty()) append(piece, run.color);
            i = end;
        }
    }
    return lines;
}

std::shared_ptr<Texture> TextRenderer::render(const std::string& text, const TextStyle& style) {
    if (text.empty()) return nullptr;
    TTF_Font* f = font(style.fontSize);
    if (!f) return nullptr;
    auto lines = layout(text, style);
    const int lineHeight = static_cast<int>(std::lround(TTF_FontLineSkip(f) * style.lineSpacing));
    std::vector<int> widths;
    int maxWidth = 1;
    for (const auto& line : lines) {
        int w = 0;
        for (const auto& run : line) w += measure(f, run.text);
        widths.push_back(w);
        maxWidth = std::max(maxWidth, w);
    }
    int height = std::max(1, lineHeight * static_cast<int>(lines.size()));
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, maxWidth, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return nullptr;
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 0, 0, 0, 0));
    const bool right = style.align == TextAlign::UpperRight || style.align == TextAlign::MiddleRight || style.align == TextAlign::LowerRight;
    const bool center = style.align == TextAlign::UpperCenter || style.align == TextAlign::MiddleCenter || style.align == TextAlign::LowerCenter;
    for (std::size_t l = 0; l < lines.size(); ++l) {
        int x = right ? maxWidth - widths[l] : center ? (maxWidth - widths[l]) / 2 : 0;
        int y = static_cast<int>(l) * lineHeight;
        for (const auto& run : lines[l]) {
            auto channel = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
            SDL_Color c{channel(run.color.r), channel(run.color.g), channel(run.color.b), channel(run.color.a)};
            SDL_Surface* piece = TTF_RenderUTF8_Blended(f, run.text.c_str(), c);
            if (!piece) continue;
            SDL_SetSurfaceBlendMode(piece, SDL_BLENDMODE_BLEND);
            SDL_Rect dst{x, y, piece->w, piece->h};
            SDL_BlitSurface(piece, nullptr, surface, &dst);
            x += measure(f, run.text);
            SDL_FreeSurface(piece);
        }
    }
    return std::make_shared<Texture>(surface, text);
}

TextRenderer& TextRenderer::shared() { return Runtime::current().text(); }

}  // namespace engine
