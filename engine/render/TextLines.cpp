#include "engine/render/TextLines.h"

namespace eng {

std::string TextLines::Break(std::string_view text, int width, const Measure& measure) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find('\n', start);
        BreakParagraph(text.substr(start, end == std::string_view::npos ? end : end - start), width, measure,
                       out);
        if (end == std::string_view::npos) {
            return out;
        }
        out += '\n';
        start = end + 1;
    }
}

void TextLines::BreakParagraph(std::string_view paragraph, int width, const Measure& measure,
                               std::string& out) {
    std::string line;
    for (std::size_t start = 0; start <= paragraph.size();) {
        std::size_t end = paragraph.find(' ', start);
        if (end == std::string_view::npos) {
            end = paragraph.size();
        }
        const std::string_view word = paragraph.substr(start, end - start);
        start = end + 1;
        if (word.empty()) {
            continue;
        }
        if (line.empty()) {
            line = word;
        } else if (const std::string longer = line + ' ' + std::string(word); measure(longer) <= width) {
            line = longer;
        } else {
            out += line;
            out += '\n';
            line = word;
        }
    }
    out += line;
}

} // namespace eng
