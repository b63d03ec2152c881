/*
 * Turns a string into a texture by way of coloured runs, lines and measured widths. render asks
 * measure for a block, measure asks layout for the lines, and layout strips the colour tags
 * through parseRichText before it breaks the plain text. All of them get their fonts from one
 * cache, filled a size at a time by font(), whose first failure turns the whole renderer off.
 * fitSize repeats measure at falling sizes until the text fits.
 */
#include "engine/render/TextRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Settings.h"
#include "engine/core/Utf8.h"

namespace engine {
namespace {

bool ensureTtf() {
    // The static runs the start-up once and keeps its result, so a failed start is not tried
    // again.
    static bool ok = TTF_WasInit() || TTF_Init() == 0;
    return ok;
}

}  // namespace

TextRenderer::~TextRenderer() {
    for (auto& [size, f] : m_fonts)
        if (f) TTF_CloseFont(f);
}

std::filesystem::path TextRenderer::findFont() {
    // A configured path is returned without checking that it exists; a wrong one shows up when
    // font() tries to open it.
    if (auto configured = Settings::shared().get("font")) return *configured;
    const char* candidates[] = {
        "/usr/share/fonts/truetype/nanum/NanumGothic.ttf",
        "/usr/share/fonts/truetype/nanum/NanumBarunGothic.ttf",
        "/usr/share/fonts/truetype/nanum/NanumSquareR.ttf",
        "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
        "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    };
    // With an error code, a path that cannot be examined counts as absent instead of throwing.
    std::error_code ec;
    for (const char* c : candidates)
        if (std::filesystem::exists(c, ec)) return c;
    return {};
}

bool TextRenderer::available() { return font(16) != nullptr; }

// The cache owns the returned font, so callers must not close it. After a failure m_failed makes
// every later call return null, even for sizes already cached, which also keeps the log to one
// message.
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
    // A size below 1 is opened as 1 but cached under the size that was asked for.
    TTF_Font* f = TTF_OpenFont(m_fontPath.c_str(), std::max(size, 1));
    if (!f) {
        Log::error(fmt::format("font open failed : {} ({})", m_fontPath.string(), TTF_GetError()));
        m_failed = true;
        return nullptr;
    }
    m_fonts.emplace(size, f);
    return f;
}

int TextRenderer::widthOf(TTF_Font* f, const std::string& text) {
    int w = 0, h = 0;
    if (text.empty()) return 0;
    TTF_SizeUTF8(f, text.c_str(), &w, &h);
    return w;
}

// Keeps a stack of colours whose bottom entry is the base colour. Text gathers in `current` and is
// flushed before each colour change, so it takes the colour that was on top while it was read.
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
                    // The tag's alpha is scaled by the base alpha, so fading the style fades
                    // tagged text too: alpha 1 in the tag over a base of 0.5 gives 0.5.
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
        // A tag that does not parse, or a closing tag with nothing open, arrives here and is
        // copied as ordinary text.
        current += text[i++];
    }
    flush();
    return runs;
}

std::vector<std::vector<TextRun>> TextRenderer::layout(const std::string& text, const TextStyle& style) {
    // Without a width limit no font is needed: `f` stays null, everything fits and only newlines
    // break lines.
    TTF_Font* f = style.maxWidth > 0 ? font(style.fontSize) : nullptr;
    const std::vector<TextRun> runs =
        style.richText ? parseRichText(text, style.color) : std::vector<TextRun>{{text, style.color}};
    // The plain text with each byte's colour; lines are ranges of it.
    std::string plain;
    std::vector<std::size_t> runOf;
    for (std::size_t r = 0; r < runs.size(); ++r) {
        plain += runs[r].text;
        // Runs "ab" and "c" give 0, 0, 1, so a byte offset in `plain` leads straight back to its
        // colour.
        runOf.insert(runOf.end(), runs[r].text.size(), r);
    }
    std::vector<std::pair<std::size_t, std::size_t>> ranges;
    auto next = [&](std::size_t i, std::size_t end) { return std::min(end, utf8::next(plain, i)); };
    auto fits = [&](std::size_t b, std::size_t e) { return !f || widthOf(f, plain.substr(b, e - b)) <= style.maxWidth; };

    std::size_t p = 0;
    // The <= lets the empty text and a trailing newline yield a line: "a\n" gives the ranges 0-1
    // and 2-2.
    while (p <= plain.size()) {
        std::size_t q = plain.find('\n', p);
        if (q == std::string::npos) q = plain.size();
        // Words go whole onto a line while they fit; the spaces before a word that starts a
        // new line are dropped.
        std::size_t lineBegin = p, lineEnd = p, i = p;
        while (i < q) {
            std::size_t wordBegin = i;
            while (wordBegin < q && plain[wordBegin] == ' ') ++wordBegin;
            std::size_t wordEnd = wordBegin;
            while (wordEnd < q && plain[wordEnd] != ' ') wordEnd = next(wordEnd, q);
            if (fits(lineBegin, wordEnd)) {
                lineEnd = i = wordEnd;
                continue;
            }
            if (wordBegin == wordEnd) break;  // only spaces are left, and they do not fit
            if (lineEnd > lineBegin) {
                ranges.emplace_back(lineBegin, lineEnd);
                // The word that did not fit opens the next line. If it is too wide even there, it
                // falls through to the splitting below.
                lineBegin = lineEnd = wordBegin;
                if (fits(wordBegin, wordEnd)) {
                    lineEnd = i = wordEnd;
                    continue;
                }
            }
            // A word wider than the line alone: as many characters per line as fit, at least one.
            while (!fits(lineBegin, wordEnd)) {
                std::size_t e = next(lineBegin, wordEnd);
                while (e < wordEnd && fits(lineBegin, next(e, wordEnd))) e = next(e, wordEnd);
                // With 10-pixel characters and a limit of 25, a five-character word gives two
                // lines of two; the fifth character stays on the open line, where the next word
                // may join it.
                ranges.emplace_back(lineBegin, e);
                lineBegin = e;
            }
            lineEnd = i = wordEnd;
        }
        ranges.emplace_back(lineBegin, lineEnd);
        p = q + 1;
    }

    std::vector<std::vector<TextRun>> lines;
    for (auto [b, e] : ranges) {
        auto& line = lines.emplace_back();
        for (std::size_t k = b; k < e; ++k) {
            const Color& color = runs[runOf[k]].color;
            // Neighbouring runs of equal colour merge here. An empty line gets no runs but keeps
            // its place in the list.
            if (line.empty() || !(line.back().color == color)) line.push_back(TextRun{std::string(), color});
            line.back().text += plain[k];
        }
    }
    return lines;
}

TextBlock TextRenderer::measure(const std::string& text, const TextStyle& style) {
    TextBlock block;
    TTF_Font* f = font(style.fontSize);
    // layout returns at least one line even for empty text, so a block with no lines means there
    // is no font; fitSize relies on this.
    if (!f) return block;
    block.lines = layout(text, style);
    block.lineHeight = static_cast<int>(std::lround(TTF_FontLineSkip(f) * style.lineSpacing));
    block.fontHeight = TTF_FontHeight(f);
    for (const auto& line : block.lines) {
        int w = 0;
        // Runs are measured one by one because render draws them one by one and moves on by the
        // same widths.
        for (const auto& run : line) w += widthOf(f, run.text);
        block.widths.push_back(w);
        block.width = std::max(block.width, w);
    }
    const int n = static_cast<int>(block.lines.size());
    // The last line counts its glyph box, not its spacing: three lines at 40 apart with a 36-pixel
    // box take 40 * 2 + 36 = 116.
    block.height = n > 0 ? block.lineHeight * (n - 1) + block.fontHeight : 0;
    return block;
}

int TextRenderer::fitSize(const std::string& text, const TextStyle& style, float width, float height, int minSize) {
    // A minimum above the starting size is lowered to it, so the text is never enlarged. The
    // minimum itself is returned without being measured.
    minSize = std::max(1, std::min(minSize, style.fontSize));
    TextStyle trial = style;
    trial.maxWidth = width;
    // Each size tried goes through font() and stays open in the cache.
    for (trial.fontSize = style.fontSize; trial.fontSize > minSize; --trial.fontSize) {
        TextBlock block = measure(text, trial);
        if (block.lines.empty()) break;  // no font: nothing to fit
        if (block.width <= width && block.height <= height) return trial.fontSize;
    }
    return minSize;
}

std::shared_ptr<Texture> TextRenderer::render(const std::string& text, const TextStyle& style) {
    if (text.empty()) return nullptr;
    TTF_Font* f = font(style.fontSize);
    if (!f) return nullptr;
    const TextBlock block = measure(text, style);
    // A text of bare newlines measures 0 wide, so the surface is kept at least one pixel wide.
    const int maxWidth = std::max(1, block.width);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, maxWidth, std::max(1, block.height), 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return nullptr;
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 0, 0, 0, 0));
    const bool right = style.align == TextAlign::UpperRight || style.align == TextAlign::MiddleRight || style.align == TextAlign::LowerRight;
    const bool center = style.align == TextAlign::UpperCenter || style.align == TextAlign::MiddleCenter || style.align == TextAlign::LowerCenter;
    for (std::size_t l = 0; l < block.lines.size(); ++l) {
        // A 60-pixel line on a 100-pixel surface starts at 40 when right-aligned, 20 when centred
        // and 0 otherwise. The vertical part of the alignment has no effect on the texture.
        int x = right ? maxWidth - block.widths[l] : center ? (maxWidth - block.widths[l]) / 2 : 0;
        int y = static_cast<int>(l) * block.lineHeight;
        for (const auto& run : block.lines[l]) {
            // Adding 0.5 rounds to the nearest step instead of down: 0.5 becomes 128.
            auto channel = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
            SDL_Color c{channel(run.color.r), channel(run.color.g), channel(run.color.b), channel(run.color.a)};
            SDL_Surface* piece = TTF_RenderUTF8_Blended(f, run.text.c_str(), c);
            if (!piece) continue;
            // Blending keeps what is already drawn where glyph boxes overlap, as they can with a
            // small lineSpacing.
            SDL_SetSurfaceBlendMode(piece, SDL_BLENDMODE_BLEND);
            SDL_Rect dst{x, y, piece->w, piece->h};
            SDL_BlitSurface(piece, nullptr, surface, &dst);
            x += widthOf(f, run.text);
            SDL_FreeSurface(piece);
        }
    }
    return std::make_shared<Texture>(surface, text);
}

TextRenderer& TextRenderer::shared() { return Runtime::current().text(); }

}  // namespace engine
