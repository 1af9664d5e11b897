/*
 * Turns a language code and a whole count into a plural category with integer arithmetic alone,
 * one branch for each group of languages and a digit test shared by Russian and Polish.
 */
#include "engine/core/PluralRules.h"

namespace eng {
namespace {

constexpr long long kMillion = 1'000'000;

/// Whole counts of an exact million take "many" in the Romance languages (compact "1 million de").
bool IsWholeMillions(unsigned long long n) {
    return n != 0 && n % kMillion == 0;
}

// The last two digits overrule the last one: 22 is "few", but 12 and 112 are "many". Russian takes
// "one" for 21, while Polish keeps it for exactly 1 and gives 21 "many".
std::string_view SlavicCategory(unsigned long long n, bool polish) {
    const unsigned long long last = n % 10;
    const unsigned long long lastTwo = n % 100;
    if (polish ? n == 1 : (last == 1 && lastTwo != 11)) {
        return "one";
    }
    if (last >= 2 && last <= 4 && !(lastTwo >= 12 && lastTwo <= 14)) {
        return "few";
    }
    return "many";
}

} // namespace

std::string_view PluralRules::Category(std::string_view code, long long count) {
    if (count < 0) {
        return "other";
    }
    const auto n = static_cast<unsigned long long>(count);
    if (code == "ja" || code == "ko" || code == "zh-Hans") {
        return "other";
    }
    if (code == "ru") {
        return SlavicCategory(n, false);
    }
    if (code == "pl") {
        return SlavicCategory(n, true);
    }
    // Zero takes "one" here, unlike in the Spanish and Italian branch below; 2,000,000 takes
    // "many" in both.
    if (code == "fr" || code == "pt-BR") {
        return n <= 1 ? "one" : (IsWholeMillions(n) ? "many" : "other");
    }
    if (code == "es" || code == "it") {
        return n == 1 ? "one" : (IsWholeMillions(n) ? "many" : "other");
    }
    return n == 1 ? "one" : "other";
}

} // namespace eng
