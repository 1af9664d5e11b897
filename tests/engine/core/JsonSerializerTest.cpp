/*
 * Checks the path between structs and JSON text: a struct lists its fields in VisitFields, the
 * serializer writes or reads them through that list, and ParseJson turns text into the document
 * that is read. Failures come back as messages naming the member or byte offset, and an empty
 * message means success. The parser tests cover input that is refused for its depth or its bytes.
 */
#include "engine/core/Json.h"

#include <gtest/gtest.h>

#include <limits>

namespace eng {
namespace {

enum class Control { Rotate, Touch };

struct Level {
    int star = 0;
    bool unlocked = false;
    // The visitor gets each key with a reference to its field, so one list serves both writing and
    // reading. The order of the calls is the order of the members in the text.
    template <class V> void VisitFields(V& v) {
        v("star", star);
        v("unlocked", unlocked);
    }
};

// The defaults matter: the first test expects them in its text, and reading leaves them in place
// for absent members.
struct Save {
    int coins = 0;
    float volume = 0.3f;
    Control control = Control::Touch;
    std::string name = "x";
    std::vector<Level> levels;
    template <class V> void VisitFields(V& v) {
        v("coins", coins);
        v("volume", volume);
        v("control", control);
        v("name", name);
        v("levels", levels);
    }
};

TEST(JsonSerializer, WritesMembersInOrderCompactlyWithShortFloats) {
    Save save;
    // Control::Touch is written as its number, 1. The float 0.3f must come out as 0.3, not with
    // the extra digits it has as a double, 0.30000001192...
    save.levels = {{3, true}};
    EXPECT_EQ(JsonSerializer::ToText(save),
              R"({"coins":0,"volume":0.3,"control":1,"name":"x","levels":[{"star":3,"unlocked":true}]})");
}

TEST(JsonSerializer, TextIsTheSameAsTheJsonLibrarysOwnDump) {
    Save save;
    // A quote, a backslash, a newline and a control byte each need escaping inside a JSON string.
    save.name = "quote \" backslash \\ line\n\x01";
    save.levels = {{3, true}, {-7, false}};
    // Covers both exponent and plain notation, negative zero, and infinity and NaN, for which JSON
    // has no number. 123456789.0f is really 123456792, as floats of that size lie 8 apart.
    for (const float volume :
         {0.3f, 1.0f, 0.0f, 1e-7f, 100000.0f, 123456789.0f, -0.0f, 0.1f + 0.2f,
          std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()}) {
        save.volume = volume;
        EXPECT_EQ(JsonSerializer::ToText(save), JsonSerializer::ToJson(save).dump()) << volume;
    }
}

TEST(JsonSerializer, ReadingOverwritesOnlyWhatTheDocumentHolds) {
    Save save;
    save.coins = 9;
    // Absent "coins" keeps its 9, "unknown" is ignored without an error, and the list grows from
    // empty to the one level given.
    const Json document = *ParseJson(R"({"name":"y","unknown":1,"levels":[{"star":2}]})");
    EXPECT_EQ(JsonSerializer::FromJson(document, save).Message(), "");
    EXPECT_EQ(save.coins, 9);
    EXPECT_EQ(save.name, "y");
    ASSERT_EQ(save.levels.size(), 1u);
    EXPECT_EQ(save.levels[0].star, 2);
}

TEST(JsonSerializer, AWrongTypeIsReportedByItsPath) {
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {R"({"coins":"many"})", "\"coins\" should be a whole number in range"},
        {R"({"coins":1.5})", "\"coins\" should be a whole number in range"},
        {R"({"coins":99999999999})", "\"coins\" should be a whole number in range"},
        {R"({"levels":[{"unlocked":1}]})", "\"levels[0].unlocked\" should be true or false"},
        {R"({"levels":{}})", "\"levels\" should be a list"},
        {R"([1])", "the document is not a JSON object"},
    };
    // Each case reads into a new Save, so nothing carries over. 1.5 is refused rather than cut to
    // 1, and 99999999999 rather than wrapped into an int.
    for (const auto& c : cases) {
        Save save;
        EXPECT_EQ(JsonSerializer::FromJson(ParseJson(c.text).ValueOr({}), save).Message(), c.error) << c.text;
    }
}

TEST(ParseJson, RefusesNestingDeeperThanTheBoundBeforeBuildingIt) {
    // Exactly at the bound: the innermost list is empty and still counts as a level.
    const std::string deepest = std::string(kMaxJsonDepth, '[') + std::string(kMaxJsonDepth, ']');
    const Result<Json> deepestRead = ParseJson(deepest);
    ASSERT_TRUE(deepestRead) << deepestRead.Message();
    EXPECT_TRUE(deepestRead->is_array());

    // One level too many; a long run of unclosed lists, reported for its depth and not for its
    // missing ends; and an object around the deepest lists, which shows that objects count too.
    for (const std::string& tooDeep :
         {"[" + deepest + "]", std::string(200000, '['),
          "{\"a\":" + std::string(kMaxJsonDepth, '[') + "1" + std::string(kMaxJsonDepth, ']') + "}"}) {
        const Result<Json> parsed = ParseJson(tooDeep);
        EXPECT_FALSE(parsed);
        EXPECT_EQ(parsed.Message(), "values are nested more than 64 levels deep");
    }
    const Result<Json> shallow = ParseJson("{\"a\": [1, {\"b\": 2}]}");
    ASSERT_TRUE(shallow) << shallow.Message();
    EXPECT_TRUE(shallow->is_object());
}

TEST(ParseJson, RefusesTextThatANulByteWouldCutShortOrThatIsNotUtf8) {
    using namespace std::string_literals;
    // The parser alone takes the NUL for the end of its input and reads {"a": 1} only.
    EXPECT_EQ(ParseJson("{\"a\": 1}\0{\"b\": 2}"s).Message(), "a NUL byte at byte offset 8");
    // The byte E9 opens a three-byte UTF-8 sequence, but a quote follows it. Counting from 0, the
    // 13 bytes before it end with the f.
    EXPECT_EQ(ParseJson("{\"name\": \"caf\xE9\"}").Message(), "bytes that are not UTF-8 at byte offset 13");
    // An escaped NUL is a character like any other.
    const Result<Json> escaped = ParseJson("{\"name\": \"a\\u0000b\"}");
    ASSERT_TRUE(escaped) << escaped.Message();
    EXPECT_EQ((*escaped)["name"].get<std::string>(), "a\0b"s);
}

} // namespace
} // namespace eng
