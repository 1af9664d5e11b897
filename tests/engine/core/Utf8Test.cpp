/*
 * Checks that Utf8::Append and Utf8::Next undo each other and that broken input decodes to
 * replacement characters.
 */
#include "engine/core/Utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace eng {
namespace {

std::u32string Decode(std::string_view text) {
    std::u32string characters;
    // No step here: Next moves at forward itself, and must do so even on a malformed byte or the
    // loop would not end.
    for (std::size_t at = 0; at < text.size();) {
        characters += Utf8::Next(text, at);
    }
    return characters;
}

TEST(Utf8, ReadsEveryLengthAndWritesItBack) {
    const std::u32string characters = U"a\u00e9\u8a2d\U0001F600";
    std::string text;
    for (const char32_t character : characters) {
        Utf8::Append(character, text);
    }
    EXPECT_EQ(text, "a\xc3\xa9\xe8\xa8\xad\xf0\x9f\x98\x80");
    EXPECT_EQ(Decode(text), characters);
}

TEST(Utf8, ReadsMalformedBytesAsOneReplacementEachAndGoesOn) {
    const char32_t bad = Utf8::kReplacement;
    // A stray continuation byte, a cut-off character at the end, an overlong '/', a surrogate.
    EXPECT_EQ(Decode("a\x80z"), (std::u32string{U'a', bad, U'z'}));
    // The lead byte and the continuation after it are replaced separately, hence two.
    EXPECT_EQ(Decode("z\xe8\xa8"), (std::u32string{U'z', bad, bad}));
    EXPECT_EQ(Decode("\xc0\xaf"), (std::u32string{bad, bad}));
    EXPECT_EQ(Decode("\xed\xa0\x80"), (std::u32string{bad, bad, bad}));
}

} // namespace
} // namespace eng
