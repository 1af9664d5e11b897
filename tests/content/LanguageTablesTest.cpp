#include "engine/core/Json.h"
#include "engine/core/LanguageCodes.h"
#include "engine/core/PluralRules.h"
#include "engine/core/StringTable.h"
#include "engine/system/FileReader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>
#include <set>

namespace {

const std::filesystem::path kContent = AELORIA_CONTENT_DIR;
// Must stay below kContent: objects at namespace scope in one file are initialised in the order
// they are defined.
const std::filesystem::path kLang = kContent / "lang";

std::string TextOf(const std::filesystem::path& path) {
    eng::Result<std::string> text = eng::FileReader::ReadText(path);
    EXPECT_TRUE(text) << text.Message();
    return text ? *text : std::string();
}

// The fallback is an empty object, so a caller's value(key, default) lookup still yields its
// default.
eng::Json JsonOf(const std::filesystem::path& path) {
    eng::Result<eng::Json> json = eng::ParseJson(TextOf(path));
    EXPECT_TRUE(json) << path << ": " << json.Message();
    return json ? *json : eng::Json::object();
}

eng::StringTable TableOf(const std::string& code) {
    eng::Result<eng::StringTable> table = eng::StringTable::Parse(TextOf(kLang / (code + ".json")), code);
    EXPECT_TRUE(table) << table.Message();
    return table ? *table : eng::StringTable(code, code);
}

std::string Unescaped(const std::string& literal) {
    std::string text;
    for (std::size_t i = 0; i < literal.size(); ++i) {
        text += literal[i] == '\\' && i + 1 < literal.size() ? literal[++i] : literal[i];
    }
    return text;
}

/// The English texts the sources pass to the translating functions as literals: plain ones, and
/// counted ones by their other form with their one form.
struct CodeTexts {
    std::set<std::string> plain;
    std::map<std::string, std::string> counted;
};

CodeTexts ScanSources() {
    // The xx delimiter is needed because the pattern itself contains )" and would end a plain raw
    // string. The group captures what stands between the quotes, and an escaped quote does not
    // close it.
    const std::string literal = R"xx("((?:[^"\\]|\\.)*)")xx";
    // Matches Tr, TrWith and TrLater only when a literal is the first argument; a call that passes
    // a variable is passed over.
    const std::regex plain(R"(\bTr(?:With|Later)?\(\s*)" + literal);
    const std::regex counted(R"(\bTrCount(?:Grouped)?\(\s*)" + literal + R"(\s*,\s*)" + literal);
    CodeTexts texts;
    for (const char* folder : {"engine", "framework", "game", "app"}) {
        // The source folders are looked for beside the content folder; a missing one makes the
        // iterator throw.
        for (const auto& entry :
             std::filesystem::recursive_directory_iterator(kContent.parent_path() / folder)) {
            const std::string extension = entry.path().extension().string();
            if (extension != ".cpp" && extension != ".h") {
                continue;
            }
            // Needs a name of its own: the regex iterators and their matches point into this
            // string.
            const std::string source = TextOf(entry.path());
            for (std::sregex_iterator it(source.begin(), source.end(), plain), end; it != end; ++it) {
                texts.plain.insert(Unescaped((*it)[1]));
            }
            for (std::sregex_iterator it(source.begin(), source.end(), counted), end; it != end; ++it) {
                // The call gives the one form first, so ("coin", "coins") is stored as
                // counted["coins"] = "coin".
                texts.counted[Unescaped((*it)[2])] = Unescaped((*it)[1]);
            }
        }
    }
    return texts;
}

/// The player-facing texts of the content: the characters' and the endless zones' names.
std::set<std::string> ContentTexts() {
    // A file without its list adds nothing, and a name used twice is looked up once.
    std::set<std::string> texts;
    for (const eng::Json& player :
         JsonOf(kContent / "config/roster.json").value("players", eng::Json::array())) {
        texts.insert(player.value("name", ""));
    }
    for (const eng::Json& zone :
         JsonOf(kContent / "levels/endless.json").value("zones", eng::Json::array())) {
        texts.insert(zone.value("name", ""));
    }
    return texts;
}

TEST(LanguageTables, EnglishHasEveryTextOfTheCodeAndTheContentAsItself) {
    const eng::StringTable english = TableOf("en");
    const CodeTexts code = ScanSources();
    // Without this floor, a pattern that stopped matching would leave the loop below empty and the
    // test would pass.
    ASSERT_GT(code.plain.size(), 50u) << "the scan finds the texts";
    for (const std::string& text : code.plain) {
        const std::string* found = english.Find(text);
        EXPECT_TRUE(found && *found == text)
            << "en.json: \"" << text << "\" (tools/lang-missing --add-to-en)";
    }
    for (const auto& [other, one] : code.counted) {
        // The entry is keyed by its other form: "coins" must hold "coin" as one and "coins" as
        // other.
        const std::string* oneForm = english.FindForm(other, "one");
        const std::string* otherForm = english.FindForm(other, "other");
        EXPECT_TRUE(oneForm && *oneForm == one && otherForm && *otherForm == other)
            << "en.json: \"" << other << "\" with one form \"" << one << "\"";
    }
    for (const std::string& text : ContentTexts()) {
        // For the content's names only the key's presence is checked, not its value.
        EXPECT_NE(english.Find(text), nullptr) << "en.json: the content's \"" << text << "\"";
    }
}

TEST(LanguageTables, EachLanguageHasATableThatKeepsTheEnglishPlaceholdersAndForms) {
    const std::vector<std::string> englishKeys = TableOf("en").Keys();
    const std::set<std::string> known(englishKeys.begin(), englishKeys.end());
    std::set<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(kLang)) {
        files.insert(entry.path().stem().string());
    }
    const std::vector<std::string>& codes = eng::LanguageCodes::All();
    // Compared as whole sets, so a language without a file and a stray file without a language
    // both fail.
    EXPECT_EQ(files, std::set<std::string>(codes.begin(), codes.end()));
    for (const std::string& code : codes) {
        const eng::StringTable table = TableOf(code);
        EXPECT_EQ(table.Code(), code);
        EXPECT_FALSE(table.Language().empty());
        for (const std::string& dropped : table.Dropped()) {
            ADD_FAILURE() << code << ".json: " << dropped;
        }
        // The forms this language uses for the counts a player sees, each written out.
        std::set<std::string> forms;
        // Collects the categories that really occur from 0 to 1000; a form used only for larger
        // counts is not demanded.
        for (long long count = 0; count <= 1000; ++count) {
            forms.emplace(eng::PluralRules::Category(code, count));
        }
        // The raw JSON is read beside the parsed table to tell entries with forms, which are
        // objects, from plain ones.
        const eng::Json texts = JsonOf(kLang / (code + ".json")).value("texts", eng::Json::object());
        for (const auto& [key, value] : texts.items()) {
            // This runs one way: a key unknown to English fails, while an English key absent here
            // is not looked for.
            EXPECT_TRUE(known.count(key)) << code << ".json: \"" << key << "\" is no text of en.json";
            for (const std::string& form : forms) {
                EXPECT_TRUE(!value.is_object() || value.contains(form))
                    << code << ".json: \"" << key << "\" lacks its \"" << form << "\" form";
            }
        }
    }
}

} // namespace
