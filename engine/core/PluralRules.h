#pragma once

#include <string_view>

namespace eng {

/// Which plural form a language uses for a whole count, by the CLDR cardinal rules: "one", "few",
/// "many" or "other". A table that lacks the form falls back to its "other" form.
class PluralRules {
public:
    /// The form of `code` (a language code of `LanguageCodes`, "en" for any other) for `count`.
    /// A negative count, which no count the game shows should be, takes "other" ("-1 Levels").
    [[nodiscard]] static std::string_view Category(std::string_view code, long long count);
};

} // namespace eng
