#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace eng {

/// The languages the game has tables for, by their codes ("en", "pt-BR", "zh-Hans"), and how the
/// system's preferred locales map onto them.
class LanguageCodes {
public:
    /// The choice that follows the system's preferred languages; saved as itself.
    static constexpr const char* kSystem = "System";
    /// English first, as the settings list them after "System".
    [[nodiscard]] static const std::vector<std::string>& All();
    [[nodiscard]] static bool IsKnown(std::string_view code);
    /// The codes joined by ", ", for messages that list the choices.
    [[nodiscard]] static std::string Listed();
    /// The best of `All` for locales in order of preference ("de-AT", "pt_PT", "zh-Hant-TW"): the
    /// first whose language has a table, any Portuguese as "pt-BR", any Chinese as "zh-Hans";
    /// "en" when none has.
    [[nodiscard]] static std::string BestMatch(const std::vector<std::string>& preferred);
    /// `code`'s digit group separator for whole numbers in UTF-8 ("," in English, "." in German, a
    /// no-break space in French; the game's font has U+00A0 but not the narrow U+202F).
    [[nodiscard]] static std::string_view GroupSeparator(std::string_view code);
    /// Spanish and Polish leave four-digit numbers ungrouped ("1250", "12 500").
    [[nodiscard]] static int MinimumGroupingDigits(std::string_view code);
};

} // namespace eng
