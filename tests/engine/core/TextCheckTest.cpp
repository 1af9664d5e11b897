/*
 * Feeds TextCheck::Fault texts built byte by byte and compares its answer, which is either empty
 * or a message naming the fault and its byte offset.
 */
#include "engine/core/TextCheck.h"

#include <gtest/gtest.h>

#include <string>

namespace eng {
namespace {

TEST(TextCheck, AcceptsUtf8AndNamesTheFirstFaultByItsByteOffset) {
    struct Case {
        const char* what;
        std::string text;
        const char* fault; // "" for text that passes
    };
    using namespace std::string_literals;
    // Offsets point at the start of the bad sequence, not at the byte that breaks it: "ok " fills
    // bytes 0 to 2, so the cut sequence after it is reported at 3. The s suffix keeps a literal's
    // full length; without it the string would end at the first NUL.
    const Case cases[] = {
        {"empty", "", ""},
        {"every length of sequence, a byte order mark first",
         "\xEF\xBB\xBF{\"name\": \"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80 \xF4\x8F\xBF\xBF\"}", ""},
        {"a NUL after a whole document", "{\"a\": 1}\0{\"b\": 2}"s, "a NUL byte at byte offset 8"},
        {"a NUL first", "\0"s, "a NUL byte at byte offset 0"},
        {"a stray continuation byte", "ab\x80", "bytes that are not UTF-8 at byte offset 2"},
        {"a Latin-1 letter", "caf\xE9!", "bytes that are not UTF-8 at byte offset 3"},
        {"an overlong two-byte form", "\xC0\xAF", "not UTF-8 at byte offset 0"},
        {"an overlong three-byte form", "x\xE0\x80\xAF", "not UTF-8 at byte offset 1"},
        {"a UTF-16 surrogate", "\xED\xA0\x80", "not UTF-8 at byte offset 0"},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", "not UTF-8 at byte offset 0"},
        {"a sequence cut at the end", "ok \xE2\x82", "not UTF-8 at byte offset 3"},
        {"a sequence cut by an ASCII byte", "\xF0\x9F\x98!", "not UTF-8 at byte offset 0"},
        {"a byte UTF-8 never uses", "\xFF", "not UTF-8 at byte offset 0"},
    };
    for (const Case& c : cases) {
        const std::string fault = TextCheck::Fault(c.text);
        // An empty part would be found in any message, so passing texts need an exact comparison.
        if (std::string(c.fault).empty()) {
            EXPECT_EQ(fault, "") << c.what;
        } else {
            EXPECT_NE(fault.find(c.fault), std::string::npos) << c.what << ": " << fault;
        }
    }
}

} // namespace
} // namespace eng
