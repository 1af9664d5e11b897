#include "engine/core/Tr.h"

namespace eng {

std::string Tr(std::string_view english) { return std::string(english); }

std::string TrCount(std::string_view englishOne, std::string_view englishOther, long long count) {
    std::string text(count == 1 ? englishOne : englishOther);
    const std::string number = std::to_string(count);
    for (auto at = text.find("{n}"); at != std::string::npos; at = text.find("{n}", at + number.size()))
        text.replace(at, 3, number);
    return text;
}

} // namespace eng
