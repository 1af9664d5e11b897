#include "game/boards/DisplayName.h"

#include "engine/core/TextCheck.h"
#include "engine/core/Tr.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <vector>

namespace Torvik::Aeloria {
namespace {

/// Words no name may hold, in lower case; the server keeps the full list.
constexpr std::array<std::string_view, 5> kBlockedNameWords{"admin", "moderator", "aeloria", "official",
                                                            "support"};

/// The code points of valid UTF-8 text (checked before).
std::vector<char32_t> NameCodePoints(std::string_view text) {
    std::vector<char32_t> points;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t point = length == 1   ? lead
                         : length == 2 ? (lead & 0x1F)
                         : length == 3 ? (lead & 0x0F)
                                       : (lead & 0x07);
        for (std::size_t k = 1; k < length && i + k < text.size(); ++k) {
            point = (point << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        }
        points.push_back(point);
        i += length;
    }
    return points;
}

/// Whether a code point beyond ASCII may stand in a name: a letter or digit of some script. The
/// blocks of punctuation, symbols, emoji, marks of spacing and private use are not.
bool IsNameLetterBeyondAscii(char32_t point) {
    struct Range {
        char32_t first;
        char32_t last;
    };
    static constexpr std::array<Range, 14> kNotLetters{{
        {0x0080, 0x00BF},    // Latin-1 controls, punctuation and symbols
        {0x00D7, 0x00D7},    // ×
        {0x00F7, 0x00F7},    // ÷
        {0x2000, 0x206F},    // general punctuation, invisible spaces and joiners, direction marks
        {0x20A0, 0x20CF},    // currency signs
        {0x2100, 0x214F},    // letterlike symbols
        {0x2190, 0x2BFF},    // arrows, mathematical and technical signs, boxes, shapes, dingbats
        {0x3000, 0x303F},    // CJK punctuation and the ideographic space
        {0xE000, 0xF8FF},    // private use
        {0xFE00, 0xFE0F},    // variation selectors
        {0xFE30, 0xFE4F},    // CJK compatibility forms
        {0xFF00, 0xFF0F},    // full-width punctuation
        {0xFFF0, 0xFFFF},    // specials
        {0x1F000, 0x10FFFF}, // emoji, symbols, tags and private use beyond the basic plane
    }};
    return std::none_of(kNotLetters.begin(), kNotLetters.end(),
                        [point](const Range& range) { return point >= range.first && point <= range.last; });
}

bool IsNameCharacter(char32_t point) {
    if (point < 0x80) {
        const auto c = static_cast<unsigned char>(point);
        return std::isalnum(c) != 0 || c == ' ' || c == '_' || c == '-' || c == '.';
    }
    return IsNameLetterBeyondAscii(point);
}

std::string NameLowerAscii(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return lower;
}

} // namespace

eng::Check DisplayName::Check(std::string_view name) {
    if (!eng::TextCheck::Fault(name).empty()) {
        return eng::Error(eng::Tr("The name holds bytes that are not text"));
    }
    const std::vector<char32_t> points = NameCodePoints(name);
    if (points.size() < kMinCharacters || points.size() > kMaxCharacters) {
        return eng::Error(eng::Tr("A name has 3 to 16 characters"));
    }
    if (!std::all_of(points.begin(), points.end(), IsNameCharacter)) {
        return eng::Error(eng::Tr("Use letters, digits, spaces and _ - . only"));
    }
    if (points.front() == ' ' || points.back() == ' ') {
        return eng::Error(eng::Tr("A name cannot start or end with a space"));
    }
    const std::string lower = NameLowerAscii(name);
    for (const std::string_view word : kBlockedNameWords) {
        if (lower.find(word) != std::string::npos) {
            return eng::Error(eng::Tr("That name is not allowed"));
        }
    }
    return {};
}

} // namespace Torvik::Aeloria
