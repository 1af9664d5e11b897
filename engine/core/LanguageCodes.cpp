/*
 * Maps locale names to a fixed list of language codes and gives number grouping rules per code.
 * Matching cuts each locale to its lower-case primary language before comparing, while the other
 * lookups expect a code spelled exactly as listed.
 */
#include "engine/core/LanguageCodes.h"

#include <algorithm>

namespace eng {
namespace {

std::string LowerCase(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return lower;
}

/// The language part of a locale: "de" of "de-AT" and of "de_AT.UTF-8", lower case.
std::string PrimaryLanguage(std::string_view locale) {
    // Without a separator, `end` is npos and the whole text is kept.
    const std::size_t end = locale.find_first_of("-_.@");
    return LowerCase(locale.substr(0, end));
}

} // namespace

const std::vector<std::string>& LanguageCodes::All() {
    // A new code with a region or script needs its own case in `BestMatch`, whose loop compares
    // bare languages.
    static const std::vector<std::string> codes = {"en", "es", "pt-BR", "fr", "de", "it",
                                                   "ru", "tr", "pl",    "ja", "ko", "zh-Hans"};
    return codes;
}

bool LanguageCodes::IsKnown(std::string_view code) {
    const std::vector<std::string>& codes = All();
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

std::string LanguageCodes::Listed() {
    std::string text;
    for (const std::string& code : All()) {
        text += (text.empty() ? "" : ", ") + code;
    }
    return text;
}

std::string LanguageCodes::BestMatch(const std::vector<std::string>& preferred) {
    for (const std::string& locale : preferred) {
        const std::string language = PrimaryLanguage(locale);
        if (language == "pt") {
            return "pt-BR";
        }
        if (language == "zh") {
            return "zh-Hans";
        }
        // No match moves on to the next preference: {"nl-NL", "de-AT"} gives "de".
        for (const std::string& code : All()) {
            if (code == language) {
                return code;
            }
        }
    }
    return "en";
}

std::string_view LanguageCodes::GroupSeparator(std::string_view code) {
    if (code == "de" || code == "es" || code == "it" || code == "pt-BR" || code == "tr") {
        return ".";
    }
    if (code == "fr" || code == "ru" || code == "pl") {
        // Two bytes in UTF-8, so callers can't assume a one-char separator.
        return "\u00A0";
    }
    return ",";
}

int LanguageCodes::MinimumGroupingDigits(std::string_view code) {
    // The digits required before the first separator: 1250 has one, 12500 two.
    return code == "es" || code == "pl" ? 2 : 1;
}

} // namespace eng
