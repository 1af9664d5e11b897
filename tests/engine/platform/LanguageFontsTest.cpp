/*
 * Checks that the built font files hold exactly the characters their language tables need, and
 * that LanguageFonts gives a TextureCache the right fallback fonts. For the files, the strings of
 * a table are gathered, decoded into a set of characters and compared with the set the font has
 * glyphs for. For the loading, the tests look at the cache, through its list of fallback fonts and
 * the characters it still misses. Fonts come either straight from a folder or through fetches that
 * the test answers later. Tests that need the built fonts skip themselves in a build without them.
 */
#include "engine/platform/LanguageFonts.h"

#include "engine/core/Utf8.h"
#include "engine/core/World.h"
#include "engine/render/TextureCache.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <unistd.h>

namespace eng {
namespace {

const std::string kTables = std::string(AELORIA_TEST_TABLES) + "/lang";
const std::string kFonts = AELORIA_TEST_FONTS;

// A file that cannot be opened reads as empty, and the JSON parser throws on that, so a missing
// table fails the test.
nlohmann::json ReadTable(const std::string& path) {
    std::ifstream file(path);
    return nlohmann::json::parse(file);
}

// Walks arrays and objects down to their strings. Iterating a JSON object gives its values, so
// keys are not gathered, and numbers, booleans and nulls add nothing. The line break after each
// string is dropped again by DrawnCharactersOf.
void AddStrings(const nlohmann::json& value, std::string& out) {
    if (value.is_string()) {
        out += value.get<std::string>();
        out += '\n';
    } else if (value.is_structured()) {
        for (const auto& item : value) {
            AddStrings(item, out);
        }
    }
}

/// Every string value of a table, however deeply nested, one a line.
std::string TextsOf(const std::string& code) {
    std::string texts;
    AddStrings(ReadTable(kTables + "/" + code + ".json"), texts);
    return texts;
}

std::set<char32_t> DrawnCharactersOf(std::string_view text) {
    std::set<char32_t> characters;
    // The loop has no step of its own: Utf8::Next moves `at` past the character it reads.
    // Characters below 0x20, such as line breaks, are control characters and need no glyph.
    for (std::size_t at = 0; at < text.size();) {
        if (const char32_t character = Utf8::Next(text, at); character >= 0x20) {
            characters.insert(character);
        }
    }
    return characters;
}

/// Every character the font at `path` has a glyph for.
std::set<char32_t> CharactersOfFont(const std::string& path) {
    std::set<char32_t> characters;
    TTF_Font* font = TTF_OpenFont(path.c_str(), 16);
    // An empty set is returned after the failure is noted, so the caller's comparison goes on
    // without touching a null font.
    if (!font) {
        ADD_FAILURE() << "cannot open " << path << ": " << TTF_GetError();
        return characters;
    }
    // Asks for every code point up to the last one in Unicode, so a glyph the tables do not need
    // is found too.
    for (char32_t character = 1; character <= 0x10FFFF; ++character) {
        if (TTF_GlyphIsProvided32(font, static_cast<Uint32>(character))) {
            characters.insert(character);
        }
    }
    TTF_CloseFont(font);
    return characters;
}

/// Skips a test of the language fonts in a build made without them.
#define SKIP_WITHOUT_LANGUAGE_FONTS()                                                                        \
    if (!AELORIA_CJK_FONTS_BUILT) {                                                                          \
        GTEST_SKIP() << "built without the language fonts (AELORIA_CJK_FONTS=OFF)";                          \
    }

class LanguageFontFiles : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        // The skip returns from the function the macro is expanded in, which is why it is a macro.
        // Here it leaves SetUp, and the test body is then not run.
        SKIP_WITHOUT_LANGUAGE_FONTS();
        ASSERT_EQ(TTF_Init(), 0);
    }
    void TearDown() override { TTF_Quit(); }
};

TEST_P(LanguageFontFiles, HoldExactlyTheCharactersOfTheTableAndOfEveryLanguageName) {
    const std::string code = GetParam();
    std::string wanted = TextsOf(code);
    for (const char* table : {"ja", "ko", "zh-Hans"}) {
        // The name of the language under test is already among its own texts. The repeat does no
        // harm, as both sides are compared as sets.
        wanted += ReadTable(kTables + "/" + table + ".json").at("language").get<std::string>();
    }
    // Equality works both ways: a character without a glyph fails, and so does a glyph no text
    // uses.
    EXPECT_EQ(CharactersOfFont(kFonts + "/" + code + ".otf"), DrawnCharactersOf(wanted));
    const std::string name = ReadTable(kTables + "/" + code + ".json").at("language").get<std::string>();
    EXPECT_EQ(CharactersOfFont(kFonts + "/names/" + code + ".otf"), DrawnCharactersOf(name));
}

INSTANTIATE_TEST_SUITE_P(Tables, LanguageFontFiles, ::testing::Values("ja", "ko", "zh-Hans"),
                         [](const auto& info) {
                             // GoogleTest does not allow a hyphen in the name of a parameterized
                             // test, so this code loses its own.
                             return std::string(info.param) == "zh-Hans" ? "zhHans" : info.param;
                         });

// Five characters are expected: the two letters of the code and the three of the name.
TEST(LanguageFontFile, OfATableWithoutTextsHoldsOnlyItsCodeAndName) {
    SKIP_WITHOUT_LANGUAGE_FONTS();
    ASSERT_EQ(TTF_Init(), 0);
    // Its only string values.
    EXPECT_EQ(CharactersOfFont(std::string(AELORIA_TEST_EMPTY_FONTS) + "/ja.otf"),
              DrawnCharactersOf("ja日本語"));
    TTF_Quit();
}

TEST(LanguageFonts, LoadOnlyTheChosenLanguagesFontAndAlwaysTheNames) {
    SKIP_WITHOUT_LANGUAGE_FONTS();
    TextureCache cache;
    // Building the object is enough to load the three small name fonts; UseLanguage has not been
    // called yet.
    LanguageFonts fonts(cache, kFonts);
    // Every language's name reads in any language, and no language's texts are loaded yet.
    EXPECT_EQ(cache.FallbackFonts().size(), 3u);
    EXPECT_EQ(cache.MissingCharacters("日本語 한국어 简体中文"), U"");
    EXPECT_NE(cache.MissingCharacters(TextsOf("ja")), U"");

    for (const char* code : {"ja", "ko", "zh-Hans"}) {
        fonts.UseLanguage(code);
        EXPECT_EQ(cache.MissingCharacters(TextsOf(code)), U"") << code;
        EXPECT_EQ(cache.FallbackFonts().front(), kFonts + "/" + code + ".otf");
        // One font for the language and three for the names. The count stays at 4 through the
        // loop, so each choice replaces the font of the language before it.
        EXPECT_EQ(cache.FallbackFonts().size(), 4u);
        EXPECT_TRUE(fonts.Awaited().empty());
    }
    // French has no font of its own here, so choosing it only takes the last language's font away
    // and leaves the names.
    fonts.UseLanguage("fr");
    EXPECT_EQ(cache.FallbackFonts().size(), 3u);
    EXPECT_NE(cache.MissingCharacters(TextsOf("zh-Hans")), U"");
}

TEST(LanguageFonts, GoOnWithoutAFontThatIsMissing) {
    // No skip is needed, since this test counts on finding no font at all, in any build.
    TextureCache cache;
    LanguageFonts fonts(cache, std::string(AELORIA_TEST_FONTS) + "/no-such-folder");
    EXPECT_TRUE(cache.FallbackFonts().empty());
    fonts.UseLanguage("ja");
    EXPECT_TRUE(cache.FallbackFonts().empty());
    EXPECT_EQ(cache.MissingCharacters("設定"), U"設定");
    EXPECT_EQ(LanguageFonts::FontFileOf("ja"), "ja.otf");
    EXPECT_EQ(LanguageFonts::FontFileOf("de"), "");
}

/// Language fonts whose fetches answer when the test says, as the browser page's do, into a
/// folder of their own that holds no font at first.
class FetchedLanguageFonts : public ::testing::Test {
protected:
    // One fetch as LanguageFonts asked for it. The request number has to be handed back to
    // OnFetched, which is how an answer is matched to its question.
    struct Asked {
        std::string url;
        std::filesystem::path path;
        std::uint32_t request = 0;
    };

    void SetUp() override {
        SKIP_WITHOUT_LANGUAGE_FONTS();
        // Clears what an earlier run with the same process id may have left, since a font already
        // in the folder would not be fetched.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    /// The fetch of `asked` done: its file in place, and the answer given.
    void Arrive(const Asked& asked) {
        // The copy comes before the answer, because an answer of true means that the file is in
        // place.
        std::filesystem::copy_file(kFonts + "/" + asked.path.filename().string(), asked.path,
                                   std::filesystem::copy_options::overwrite_existing);
        fonts.OnFetched(asked.request, true);
    }

    // The order of these members matters: fonts is built from cache and folder, and its callback
    // fills asked, so all three must exist before it and outlive it.
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("aeloria-language-fonts-" + std::to_string(::getpid()));
    std::vector<Asked> asked;
    World world;
    TextureCache cache;
    // The fetch function only records what was asked. Nothing arrives until a test calls Arrive or
    // OnFetched.
    LanguageFonts fonts{
        cache, folder,
        [this](const std::string& url, const std::filesystem::path& path, std::uint32_t request) {
            asked.push_back({url, path, request});
        }};
};

TEST_F(FetchedLanguageFonts, AreTakenInAtTheNextFrameAndOnlyForTheLanguageChosenLast) {
    fonts.UseLanguage("ja");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].url, "fonts/ja.otf");
    EXPECT_EQ(asked[0].path, folder / "ja.otf");
    EXPECT_EQ(fonts.Awaited(), "ja");
    fonts.UseLanguage("ko");
    ASSERT_EQ(asked.size(), 2u);

    // Japanese arrives after Korean was chosen: it is not used.
    Arrive(asked[0]);
    fonts.OnFrameBegin(world);
    EXPECT_TRUE(cache.FallbackFonts().empty());
    EXPECT_EQ(fonts.Awaited(), "ko");

    Arrive(asked[1]);
    // The answer alone changes nothing in the cache; the font is taken in by the OnFrameBegin that
    // follows.
    EXPECT_TRUE(cache.FallbackFonts().empty());
    fonts.OnFrameBegin(world);
    // The Korean font stands alone, as this folder holds no name fonts.
    EXPECT_EQ(cache.FallbackFonts(), std::vector<std::string>{(folder / "ko.otf").string()});
    EXPECT_EQ(cache.MissingCharacters(TextsOf("ko")), U"");
    EXPECT_TRUE(fonts.Awaited().empty());

    // A font fetched once is in the folder: choosing its language again fetches nothing.
    fonts.UseLanguage("ja");
    // The late Japanese answer was not used, but its file was put in the folder. The font is
    // therefore loaded within UseLanguage, without a fetch or a new frame.
    EXPECT_EQ(asked.size(), 2u);
    EXPECT_EQ(cache.MissingCharacters(TextsOf("ja")), U"");
}

TEST_F(FetchedLanguageFonts, ThatFailAreAskedForAgainWhenTheLanguageIsChosenAgain) {
    fonts.UseLanguage("zh-Hans");
    ASSERT_EQ(asked.size(), 1u);
    // A failed fetch ends the waiting and is not repeated by itself. Choosing the same language
    // again is what asks anew, though the language has not changed.
    fonts.OnFetched(asked[0].request, false);
    fonts.OnFrameBegin(world);
    EXPECT_TRUE(fonts.Awaited().empty());
    EXPECT_NE(cache.MissingCharacters("简体"), U"");
    fonts.UseLanguage("zh-Hans");
    ASSERT_EQ(asked.size(), 2u);
    Arrive(asked[1]);
    fonts.OnFrameBegin(world);
    EXPECT_EQ(cache.MissingCharacters(TextsOf("zh-Hans")), U"");
}

} // namespace
} // namespace eng
