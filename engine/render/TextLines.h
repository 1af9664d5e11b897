#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace eng {

/// Breaks a text into lines no wider than a width, at spaces, dropping the spaces a break falls
/// on: a centred or right-aligned line then sits where its words are, not one space over, which
/// the font library's own wrapping leaves it. Chinese and Japanese are written without spaces, so
/// a line may also break between two of their characters, never before closing punctuation (。、」
/// ！？ and small kana) nor after opening punctuation (「（). Korean keeps its words whole and breaks
/// at its spaces. Lines the text breaks itself ('\n') stay; a word wider than the width stands on
/// a line of its own.
class TextLines {
public:
    /// How wide a piece of text is drawn, in px.
    using Measure = std::function<int(std::string_view)>;

    static std::string Break(std::string_view text, int width, const Measure& measure);
    /// True when a line may break between `before` and `after`, which stand side by side with no
    /// space between them.
    static bool MayBreakBetween(char32_t before, char32_t after);

private:
    static void BreakParagraph(std::string_view paragraph, int width, const Measure& measure,
                               std::string& out);
};

} // namespace eng
