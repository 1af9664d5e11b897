#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace eng {

class StringTable;

/// The text the player reads for `english`, in the language the game speaks. Code names every
/// text it shows by its English form, so that a text without a translation still reads as one.
std::string Tr(std::string_view english);

/// A text that counts something, in the language's plural form for `count`, with "{n}" replaced
/// by the count. `englishOne` and `englishOther` are the English forms ("{n} Coin", "{n} Coins");
/// the other form names the text.
std::string TrCount(std::string_view englishOne, std::string_view englishOther, long long count);

/// The same, with "{n}" written with the language's digit groups ("{n} Coins": "1,250 Coins").
std::string TrCountGrouped(std::string_view englishOne, std::string_view englishOther, long long count);

/// One value put into a placeholder of a text: {"{name}", "Rusty"}.
struct TrValue {
    std::string_view placeholder;
    std::string_view value;
};

/// `Tr(english)` with each placeholder of `values` replaced, so that a text with numbers or names
/// in it stays one sentence the translation can order as its language wants.
std::string TrWith(std::string_view english, std::initializer_list<TrValue> values);

/// Names `english` as a text to translate, and gives it back as it is: for code that keeps a text
/// in English until it is shown (a template made once and copied later), where it calls `Tr`. The
/// tables' checks find the texts by these calls as by those of `Tr`.
constexpr std::string_view TrLater(std::string_view english) {
    return english;
}

/// `value` with the digit groups of the language the game speaks ("1,250", "1.250"), as "{n}"
/// of `TrCount` shows it.
std::string TrGrouped(long long value);

/// Makes `table` the language the game speaks, from the next text on. A text it lacks reads in
/// English and is named in the log once.
void UseStringTable(StringTable table);

/// The table in use: an empty English one until a table is chosen.
const StringTable& CurrentStringTable();

} // namespace eng
