/*
 * Draws text with several fonts by cutting each line into runs of characters that share a font.
 * Render splits the text at line breaks, measures every line with Width, takes common metrics from
 * MetricsOf, then has DrawLine place each line's runs in one surface through Stamp. Width and
 * DrawLine both go by Runs and the same SDL_ttf sizing call, so a line is drawn at the width that
 * was reserved for it. Fonts are passed around as indices into m_fonts, and index 0 doubles as the
 * fallback.
 */
#include "engine/render/FontStack.h"

#include "engine/core/Utf8.h"

#include <algorithm>
#include <cassert>

namespace eng {

namespace {

// Leaves out control characters and DEL. A space (0x20) still counts as drawn, which is why Runs
// tests for it separately.
bool IsDrawnCharacter(char32_t character) {
    return character >= 0x20 && character != 0x7F;
}

} // namespace

FontStack::FontStack(std::vector<TTF_Font*> fonts) : m_fonts(std::move(fonts)) {
    // FontFor's fallback and each m_fonts.front() rely on this; the check is gone where NDEBUG is
    // defined, so the caller must keep the rule.
    assert(!m_fonts.empty() && std::find(m_fonts.begin(), m_fonts.end(), nullptr) == m_fonts.end() &&
           "a font stack needs fonts");
}

std::size_t FontStack::FontFor(char32_t character) const {
    for (std::size_t i = 0; i < m_fonts.size(); ++i) {
        if (TTF_GlyphIsProvided32(m_fonts[i], static_cast<Uint32>(character))) {
            return i;
        }
    }
    // Index 0 is a usable font, not a "not found" mark: callers index m_fonts with the result
    // unchecked, and Missing has to ask the fonts itself.
    return 0;
}

bool FontStack::FirstCovers(std::string_view text) const {
    for (std::size_t at = 0; at < text.size();) {
        // Next moves `at` past the character it reads; the loop has no other step.
        const char32_t character = Utf8::Next(text, at);
        if (IsDrawnCharacter(character) &&
            !TTF_GlyphIsProvided32(m_fonts.front(), static_cast<Uint32>(character))) {
            return false;
        }
    }
    return true;
}

std::u32string FontStack::Missing(std::string_view text) const {
    std::u32string missing;
    for (std::size_t at = 0; at < text.size();) {
        const char32_t character = Utf8::Next(text, at);
        // The search keeps each character listed once and spares asking every font again about one
        // already known to be missing.
        if (!IsDrawnCharacter(character) || missing.find(character) != std::u32string::npos) {
            continue;
        }
        const bool provided = std::any_of(m_fonts.begin(), m_fonts.end(), [character](TTF_Font* font) {
            return TTF_GlyphIsProvided32(font, static_cast<Uint32>(character)) != 0;
        });
        if (!provided) {
            missing += character;
        }
    }
    return missing;
}

std::vector<FontStack::Run> FontStack::Runs(std::string_view line) const {
    std::vector<Run> runs;
    for (std::size_t at = 0; at < line.size();) {
        const std::size_t begin = at;
        const char32_t character = Utf8::Next(line, at);
        // Spaces and the like stay with the run they are in: every font has them, and a run cut
        // at each would draw a word's spacing in another font's width.
        const bool anyFont = !IsDrawnCharacter(character) || character == U' ';
        // With the first font lacking 漢字, "ab 漢字 c" gives bytes [0, 3) in font 0, [3, 10) in font
        // 1 and [10, 11) in font 0: each space stays with the run before it. A space that opens
        // the line has no run to join and goes through FontFor.
        const std::size_t font = anyFont && !runs.empty() ? runs.back().font : FontFor(character);
        // Runs follow each other without gaps from byte 0 to the end of the line, and two
        // neighbours never share a font.
        if (!runs.empty() && runs.back().font == font) {
            runs.back().end = at;
        } else {
            runs.push_back({font, begin, at});
        }
    }
    return runs;
}

int FontStack::Width(std::string_view line) const {
    int width = 0;
    for (const Run& run : Runs(line)) {
        int runWidth = 0;
        // SDL_ttf wants a null-terminated string, which a view into the middle of a line is not.
        const std::string piece(line.substr(run.begin, run.end - run.begin));
        TTF_SizeUTF8(m_fonts[run.font], piece.c_str(), &runWidth, nullptr);
        width += runWidth;
    }
    return width;
}

FontStack::LineMetrics FontStack::MetricsOf(std::string_view text) const {
    // The first font sets the spacing even where it draws nothing, so that a text's lines sit
    // alike in any script; a taller font of the text widens it.
    int ascent = TTF_FontAscent(m_fonts.front());
    // SDL_ttf gives the descent as a negative number; here it is a positive distance below the
    // baseline.
    int descent = -TTF_FontDescent(m_fonts.front());
    int skip = TTF_FontLineSkip(m_fonts.front());
    std::vector<bool> seen(m_fonts.size(), false);
    for (std::size_t at = 0; at < text.size();) {
        const char32_t character = Utf8::Next(text, at);
        // Control characters count towards the first font, whose metrics are in the result
        // already, so they change nothing.
        const std::size_t font = IsDrawnCharacter(character) ? FontFor(character) : 0;
        if (!seen[font]) {
            seen[font] = true;
            ascent = std::max(ascent, TTF_FontAscent(m_fonts[font]));
            descent = std::max(descent, -TTF_FontDescent(m_fonts[font]));
        }
    }
    // The skip is never less than the height, so lines cannot overlap. A first font of ascent 20,
    // descent 5 and skip 26 with a second of 24 and 7 gives ascent 24, height 31, skip 31.
    return {ascent, ascent + descent, std::max(skip, ascent + descent)};
}

SDL_Surface* FontStack::Render(std::string_view text, TextWrapAlign align) const {
    std::vector<std::string_view> lines;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find('\n', start);
        // There is at least one line, and a text ending in '\n' gets an empty last one, which
        // still takes up height.
        lines.push_back(text.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos) {
            break;
        }
        start = end + 1;
    }
    std::vector<int> widths;
    int width = 0;
    for (const std::string_view line : lines) {
        widths.push_back(Width(line));
        width = std::max(width, widths.back());
    }
    const LineMetrics metrics = MetricsOf(text);
    // The last line adds its height, not a skip: three lines of skip 26 and height 25 take 26 * 2
    // + 25 = 77 px.
    const int height = metrics.skip * static_cast<int>(lines.size() - 1) + metrics.height;
    // A text of line breaks alone has width 0 and ends here too. The error is set by hand because
    // no SDL call has failed.
    if (text.empty() || width <= 0 || height <= 0) {
        SDL_SetError("nothing to draw");
        return nullptr;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        return nullptr;
    }
    // Clear white, as the font library's own pictures are: tinting touches only the coverage.
    SDL_FillRect(surface, nullptr, 0x00FFFFFFu);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const int slack = width - widths[i];
        // In a picture 100 px wide, a line of 60 has 40 to spare and starts at 20 when centred, at
        // 40 when aligned right.
        const int x = align == TextWrapAlign::Center ? slack / 2 : align == TextWrapAlign::Right ? slack : 0;
        if (!DrawLine(lines[i], x, metrics.skip * static_cast<int>(i), metrics.ascent, *surface)) {
            SDL_FreeSurface(surface);
            return nullptr;
        }
    }
    // The caller owns the surface and frees it.
    return surface;
}

bool FontStack::DrawLine(std::string_view line, int x, int top, int ascent, SDL_Surface& target) const {
    const SDL_Color white{255, 255, 255, 255};
    for (const Run& run : Runs(line)) {
        TTF_Font* font = m_fonts[run.font];
        const std::string piece(line.substr(run.begin, run.end - run.begin));
        int advance = 0;
        TTF_SizeUTF8(font, piece.c_str(), &advance, nullptr);
        SDL_Surface* drawn = TTF_RenderUTF8_Blended(font, piece.c_str(), white);
        if (!drawn) {
            // A run of spaces alone draws nothing, and takes its width.
            if (advance > 0) {
                x += advance;
                continue;
            }
            return false;
        }
        // Stamp reads 32-bit pixels with alpha in the top byte, so any other format is converted
        // first.
        SDL_Surface* argb = drawn->format->format == SDL_PIXELFORMAT_ARGB8888
                                ? drawn
                                : SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_ARGB8888, 0);
        if (argb) {
            // Lowers a font with a smaller ascent onto the shared baseline: top 31, ascent 24 and
            // a font ascent of 20 put the run at y 35, its baseline at 55.
            Stamp(*argb, x, top + ascent - TTF_FontAscent(font), target);
        }
        // Without a conversion both pointers name one surface, which must be freed once.
        if (argb != drawn) {
            SDL_FreeSurface(argb);
        }
        SDL_FreeSurface(drawn);
        x += advance;
    }
    return true;
}

void FontStack::Stamp(SDL_Surface& ink, int x, int y, SDL_Surface& target) {
    // Clips the ink to the target, as nothing below checks bounds: x = -3 starts at ink column 3,
    // and 10 px of ink at x = 95 in a target of 100 stops after 5 columns.
    const int left = std::max(0, -x);
    const int right = std::min(ink.w, target.w - x);
    const int top = std::max(0, -y);
    const int bottom = std::min(ink.h, target.h - y);
    for (int row = top; row < bottom; ++row) {
        // Rows are stepped by pitch, in bytes, since a surface may pad its rows.
        const auto* from = reinterpret_cast<const std::uint32_t*>(
            static_cast<const std::uint8_t*>(ink.pixels) + static_cast<std::ptrdiff_t>(row) * ink.pitch);
        auto* to = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(target.pixels) +
                                                    static_cast<std::ptrdiff_t>(row + y) * target.pitch);
        for (int column = left; column < right; ++column) {
            const std::uint32_t alpha = std::max(from[column] >> 24, to[column + x] >> 24);
            to[column + x] = (alpha << 24) | 0x00FFFFFFu;
        }
    }
}

} // namespace eng
