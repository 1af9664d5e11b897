#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace eng {

/// Breaks a text into lines no wider than a width, at spaces, dropping the spaces a break falls
/// on: a centred or right-aligned line then sits where its words are, not one space over, which
/// the font library's own wrapping leaves it. Lines the text breaks itself ('\n') stay; a word
/// wider than the width stands on a line of its own.
class TextLines {
public:
    /// How wide a piece of text is drawn, in px.
    using Measure = std::function<int(std::string_view)>;

    static std::string Break(std::string_view text, int width, const Measure& measure);

private:
    static void BreakParagraph(std::string_view paragraph, int width, const Measure& measure,
                               std::string& out);
};

} // namespace eng
