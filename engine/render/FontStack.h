#pragma once

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

/// How a text is laid out when it is rendered into a picture.
enum class TextWrapAlign : std::uint8_t { Left, Center, Right };

/// Fonts at one size tried in order for each character: the game's own font first, then fonts of
/// the scripts it lacks. SDL_ttf draws with one font at a time, so a text is drawn in runs, each
/// in the first font that has all of its characters' glyphs, on one baseline.
///
/// The fonts are borrowed: they stay open while the stack is used.
class FontStack {
public:
    /// A piece of a line drawn in one font: bytes [begin, end) of the line.
    struct Run {
        std::size_t font = 0;
        std::size_t begin = 0;
        std::size_t end = 0;
    };

    /// `fonts` is not empty and holds no null font.
    explicit FontStack(std::vector<TTF_Font*> fonts);

    /// The font that draws `character`: the first that has its glyph, the first font when none
    /// has (it draws its sign of a missing glyph).
    std::size_t FontFor(char32_t character) const;
    /// True when the first font has a glyph for every character of `text` (line breaks aside): it
    /// is then drawn by that font alone, exactly as without the stack.
    bool FirstCovers(std::string_view text) const;
    /// The characters of `text` that no font of the stack has, each once, in the order they come;
    /// line breaks and other control characters are never drawn and never missing.
    std::u32string Missing(std::string_view text) const;
    /// `line` cut where its characters change font; a line break belongs to the run it is in.
    std::vector<Run> Runs(std::string_view line) const;
    /// How wide `line` is drawn, in px.
    int Width(std::string_view line) const;
    /// A white picture of `text` (ARGB8888, clear where nothing is drawn), one line per '\n', each
    /// aligned in the width of the widest; every line shares the ascent and line spacing of the
    /// fonts the text uses. Null for an empty text or when SDL cannot draw it (SDL's error says).
    SDL_Surface* Render(std::string_view text, TextWrapAlign align) const;

private:
    struct LineMetrics {
        int ascent = 0;
        int height = 0;
        int skip = 0;
    };

    LineMetrics MetricsOf(std::string_view text) const;
    /// Draws `line` with its top-left at (`x`, `top`) of `target`, every run on the baseline
    /// `ascent` px below the top.
    bool DrawLine(std::string_view line, int x, int top, int ascent, SDL_Surface& target) const;
    /// Lays `ink`'s coverage onto `target` at (`x`, `y`): each pixel keeps the more covered of the
    /// two, so runs whose edges touch never darken or lighten each other.
    static void Stamp(SDL_Surface& ink, int x, int y, SDL_Surface& target);

    std::vector<TTF_Font*> m_fonts;
};

} // namespace eng
