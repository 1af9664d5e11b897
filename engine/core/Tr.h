#pragma once

#include <string>
#include <string_view>

namespace eng {

/// The text the player reads for `english`, in the language the game speaks. Code names every
/// text it shows by its English form, so that a text without a translation still reads as one.
std::string Tr(std::string_view english);

/// A text that counts something, in the language's plural form for `count`, with "{n}" replaced
/// by the count. `englishOne` and `englishOther` are the English forms ("{n} Coin", "{n} Coins");
/// the other form names the text.
std::string TrCount(std::string_view englishOne, std::string_view englishOther, long long count);

} // namespace eng
