#include "engine/render/TextLines.h"

#include "engine/core/Utf8.h"

#include <algorithm>
#include <array>

namespace eng {

namespace {

/// Characters written without spaces between them: Chinese characters, kana, and the CJK and
/// full-width punctuation around them.
bool IsWrittenWithoutSpaces(char32_t c) {
    return (c >= 0x3000 && c <= 0x30FF) || // CJK punctuation, hiragana, katakana
           (c >= 0x31F0 && c <= 0x31FF) || // katakana's small letters
           (c >= 0x3400 && c <= 0x4DBF) || // CJK extension A
           (c >= 0x4E00 && c <= 0x9FFF) || // CJK unified ideographs
           (c >= 0xF900 && c <= 0xFAFF) || // CJK compatibility ideographs
           (c >= 0xFF01 && c <= 0xFF60) || // full-width forms
           (c >= 0x20000 && c <= 0x3FFFF); // the ideographs of the supplementary planes
}

// Closing punctuation, iteration marks, small kana and the long-vowel mark, which never begin a
// line; opening punctuation, which never ends one. Sorted, for binary search.
constexpr std::array kNoBreakBefore{
    U'\u3001', U'\u3002', U'\u3005', U'\u3009', U'\u300B', U'\u300D', U'\u300F', U'\u3011', U'\u3015',
    U'\u3017', U'\u3019', U'\u301F', U'\u3041', U'\u3043', U'\u3045', U'\u3047', U'\u3049', U'\u3063',
    U'\u3083', U'\u3085', U'\u3087', U'\u308E', U'\u309D', U'\u309E', U'\u30A1', U'\u30A3', U'\u30A5',
    U'\u30A7', U'\u30A9', U'\u30C3', U'\u30E3', U'\u30E5', U'\u30E7', U'\u30EE', U'\u30F5', U'\u30F6',
    U'\u30FB', U'\u30FC', U'\u30FD', U'\u30FE', U'\uFF01', U'\uFF09', U'\uFF0C', U'\uFF0E', U'\uFF1A',
    U'\uFF1B', U'\uFF1F', U'\uFF3D', U'\uFF5D',
};
constexpr std::array kNoBreakAfter{
    U'\u3008', U'\u300A', U'\u300C', U'\u300E', U'\u3010', U'\u3014',
    U'\u3016', U'\u3018', U'\u301D', U'\uFF08', U'\uFF3B', U'\uFF5B',
};
static_assert(std::is_sorted(kNoBreakBefore.begin(), kNoBreakBefore.end()));
static_assert(std::is_sorted(kNoBreakAfter.begin(), kNoBreakAfter.end()));

} // namespace

bool TextLines::MayBreakBetween(char32_t before, char32_t after) {
    return IsWrittenWithoutSpaces(before) && IsWrittenWithoutSpaces(after) &&
           !std::binary_search(kNoBreakBefore.begin(), kNoBreakBefore.end(), after) &&
           !std::binary_search(kNoBreakAfter.begin(), kNoBreakAfter.end(), before);
}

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
    // Adds the piece [begin, end) to the line, after a space when one stood before it, or starts
    // the next line with it when the line would grow too wide.
    const auto place = [&](std::size_t begin, std::size_t end, bool afterSpace) {
        const std::string_view piece = paragraph.substr(begin, end - begin);
        if (line.empty()) {
            line = piece;
            return;
        }
        std::string longer = line;
        if (afterSpace) {
            longer += ' ';
        }
        longer += piece;
        if (measure(longer) <= width) {
            line = std::move(longer);
        } else {
            out += line;
            out += '\n';
            line = piece;
        }
    };
    std::size_t pieceStart = std::string_view::npos;
    bool afterSpace = false;
    char32_t previous = 0;
    for (std::size_t at = 0; at < paragraph.size();) {
        const std::size_t here = at;
        const char32_t character = Utf8::Next(paragraph, at);
        if (character == U' ') {
            if (pieceStart != std::string_view::npos) {
                place(pieceStart, here, afterSpace);
                pieceStart = std::string_view::npos;
            }
            afterSpace = true;
        } else if (pieceStart == std::string_view::npos) {
            pieceStart = here;
        } else if (MayBreakBetween(previous, character)) {
            place(pieceStart, here, afterSpace);
            pieceStart = here;
            afterSpace = false;
        }
        previous = character;
    }
    if (pieceStart != std::string_view::npos) {
        place(pieceStart, paragraph.size(), afterSpace);
    }
    out += line;
}

} // namespace eng
