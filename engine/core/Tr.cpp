/*
 * Looks up each text by its English form in the one table the process speaks from, and falls back
 * to English when the table lacks it. Values go into the placeholders after the translation is
 * chosen, so the translation decides where they stand. Misses are noted beside the table and
 * forgotten when another table is put in.
 */
#include "engine/core/Tr.h"

#include "engine/core/LanguageCodes.h"
#include "engine/core/Log.h"
#include "engine/core/PluralRules.h"
#include "engine/core/StringTable.h"

#include <set>

namespace eng {
namespace {

/// The game speaks one language at a time, and every text it shows asks for it.
struct SpokenLanguage {
    StringTable table;
    /// English texts already named in the log as missing from `table`.
    std::set<std::string, std::less<>> reported;
};

SpokenLanguage& Spoken() {
    // Built on the first call, so a text asked for during static initialisation still finds a
    // table.
    static SpokenLanguage spoken;
    return spoken;
}

std::string_view ReportMissing(std::string_view english) {
    SpokenLanguage& spoken = Spoken();
    // Without a table (tests, a table that could not be read) every text reads in English anyway.
    if (!spoken.table.IsEmpty() && spoken.reported.insert(std::string(english)).second) {
        Log::Warning("The \"" + spoken.table.Code() + "\" texts have none for \"" + std::string(english) +
                     "\"; it reads in English");
    }
    return english;
}

void ReplaceAll(std::string& text, std::string_view placeholder, std::string_view value) {
    // An empty placeholder is found at every position, so the loop below would not end.
    if (placeholder.empty()) {
        return;
    }
    // The search goes on behind the inserted value, so a value that itself contains the
    // placeholder is not replaced again and again.
    for (auto at = text.find(placeholder); at != std::string::npos;
         at = text.find(placeholder, at + value.size())) {
        text.replace(at, placeholder.size(), value);
    }
}

/// The form of the counted text for `count`, with "{n}" replaced by `number`.
std::string CountedText(std::string_view englishOne, std::string_view englishOther, long long count,
                        std::string_view number) {
    const StringTable& table = Spoken().table;
    const std::string* form = table.FindForm(englishOther, PluralRules::Category(table.Code(), count));
    std::string text;
    if (form != nullptr) {
        // Copied, so that filling in the number leaves the table's own text with its placeholder.
        text = *form;
    } else {
        ReportMissing(englishOther);
        // English takes the singular for exactly 1; 0 and -1 take the other form.
        text = count == 1 ? englishOne : englishOther;
    }
    ReplaceAll(text, "{n}", number);
    return text;
}

} // namespace

std::string Tr(std::string_view english) {
    const std::string* text = Spoken().table.Find(english);
    return text != nullptr ? *text : std::string(ReportMissing(english));
}

std::string TrCount(std::string_view englishOne, std::string_view englishOther, long long count) {
    return CountedText(englishOne, englishOther, count, std::to_string(count));
}

std::string TrCountGrouped(std::string_view englishOne, std::string_view englishOther, long long count) {
    return CountedText(englishOne, englishOther, count, TrGrouped(count));
}

std::string TrWith(std::string_view english, std::initializer_list<TrValue> values) {
    std::string text = Tr(english);
    for (const TrValue& value : values) {
        ReplaceAll(text, value.placeholder, value.value);
    }
    return text;
}

std::string TrGrouped(long long value) {
    const std::string_view code = Spoken().table.Code();
    const std::string sign = value < 0 ? "-" : "";
    // The sign is cut from the text instead of negating the value, which would overflow for the
    // smallest `long long`.
    const std::string digits = std::to_string(value).substr(sign.size());
    // Grouping starts at 3 digits plus the language's minimum: with 1, 1250 is grouped; with 2,
    // 1250 stays whole and 12500 is grouped.
    const std::size_t smallestGrouped =
        3 + static_cast<std::size_t>(LanguageCodes::MinimumGroupingDigits(code));
    if (digits.size() < smallestGrouped) {
        return sign + digits;
    }
    const std::string_view separator = LanguageCodes::GroupSeparator(code);
    std::string text = sign;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A separator goes in where the digits left are a multiple of three: 1250 gets it at i =
        // 1, with 3 left. The test for i > 0 keeps 250000 from starting with one.
        if (i > 0 && (digits.size() - i) % 3 == 0) {
            text += separator;
        }
        text += digits[i];
    }
    return text;
}

void UseStringTable(StringTable table) {
    SpokenLanguage& spoken = Spoken();
    spoken.table = std::move(table);
    spoken.reported.clear();
}

const StringTable& CurrentStringTable() {
    return Spoken().table;
}

} // namespace eng
