#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace eng {

/// Reading and writing UTF-8 one character (code point) at a time.
class Utf8 {
public:
    /// Stands for a byte that does not start a well-formed character.
    static constexpr char32_t kReplacement = U'\uFFFD';

    /// The character at byte `at` of `text`, moving `at` past it. A malformed byte reads as
    /// `kReplacement` and moves on by one byte, so that every text can be walked to its end.
    /// `at` must be below the text's size.
    static char32_t Next(std::string_view text, std::size_t& at);
    /// Appends `character` to `out` in UTF-8.
    static void Append(char32_t character, std::string& out);
};

} // namespace eng
