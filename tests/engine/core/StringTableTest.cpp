/*
 * Checks how a text is put into a language, from the choice of plural form and table to the
 * finished string. The first tests call the rules and the parser directly; the later ones install
 * a table with UseStringTable and read through Tr and its relatives. That table outlives a single
 * test, so the SpokenTable fixture replaces it after each.
 */
#include "engine/core/StringTable.h"
#include "engine/core/LanguageCodes.h"
#include "engine/core/Log.h"
#include "engine/core/PluralRules.h"
#include "engine/core/Tr.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace {

using eng::StringTable;

TEST(PluralRules, EachLanguageTakesItsCardinalForm) {
    // Russian goes by the last digits: 21 is "one" and 24 is "few", but 11, 12 and 111 are "many".
    // Polish keeps "one" for exactly 1, so 21 is "many". The sign counts too, as -1 is "other" in
    // English, and the unknown code "xx" still gives "one" for 1.
    const std::tuple<const char*, long long, const char*> cases[] = {
        {"en", 1, "one"},        {"en", 0, "other"},       {"en", -1, "other"}, {"de", 2, "other"},
        {"fr", 0, "one"},        {"fr", 1, "one"},         {"fr", 2, "other"},  {"fr", 1000000, "many"},
        {"pt-BR", 0, "one"},     {"pt-BR", 2, "other"},    {"es", 0, "other"},  {"es", 1, "one"},
        {"es", 2000000, "many"}, {"it", 1000001, "other"}, {"tr", 1, "one"},    {"ja", 1, "other"},
        {"ko", 1, "other"},      {"zh-Hans", 1, "other"},  {"ru", 1, "one"},    {"ru", 21, "one"},
        {"ru", 11, "many"},      {"ru", 2, "few"},         {"ru", 24, "few"},   {"ru", 12, "many"},
        {"ru", 5, "many"},       {"ru", 111, "many"},      {"ru", 0, "many"},   {"pl", 1, "one"},
        {"pl", 21, "many"},      {"pl", 22, "few"},        {"pl", 12, "many"},  {"pl", 0, "many"},
        {"xx", 1, "one"},
    };
    for (const auto& [code, count, form] : cases) {
        EXPECT_EQ(eng::PluralRules::Category(code, count), form) << code << " " << count;
    }
}

TEST(LanguageCodes, TheSystemsPreferenceIsMatchedToATable) {
    // Preferences are tried in order: "nl-NL" finds no table and gives way to "FR_ca", which
    // matches "fr" despite its case and underscore. Another region still takes the language's
    // table, as "pt-PT" does with "pt-BR". When nothing fits, the answer is "en".
    const std::pair<std::vector<std::string>, const char*> cases[] = {
        {{"de-AT"}, "de"},          {{"pt-PT"}, "pt-BR"},
        {{"pt"}, "pt-BR"},          {{"zh-Hant-TW"}, "zh-Hans"},
        {{"nl-NL", "FR_ca"}, "fr"}, {{"en_US.UTF-8", "de"}, "en"},
        {{"nl", "sv"}, "en"},       {{}, "en"},
    };
    for (const auto& [preferred, code] : cases) {
        EXPECT_EQ(eng::LanguageCodes::BestMatch(preferred), code) << (preferred.empty() ? "" : preferred[0]);
    }
}

TEST(StringTableReading, RefusesWhatIsNotATableAndSaysWhere) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"code": "de", "language": "Deutsch", "texts": {"Play": "Spi)", "de.json: "},
        {R"([])", "not a string table"},
        {R"({"language": "Deutsch", "texts": {}})", "\"code\""},
        {R"({"code": "de", "texts": {}})", "\"language\""},
        {R"({"code": "de", "language": "Deutsch", "texts": []})", "\"texts\""},
        {R"({"code": "de", "language": "Deutsch", "texts": {"Play": 3}})", "texts: Play: "},
        {R"({"code": "de", "language": "Deutsch", "texts": {"{n} Coins": {"one": "{n} Münze"}}})",
         "needs its \"other\" form"},
        {R"({"code": "de", "language": "Deutsch", "texts": {"{n} Coins": {"two": "x", "other": "{n}"}}})",
         "{n} Coins: two: plural forms"},
    };
    for (const auto& [text, part] : cases) {
        const eng::Result<StringTable> table = StringTable::Parse(text, "de.json");
        ASSERT_FALSE(table) << text;
        EXPECT_NE(table.Message().find(part), std::string::npos) << table.Message();
        // Searching backwards from position 0 can match only there, so the message has to start
        // with the name given to Parse.
        EXPECT_EQ(table.Message().rfind("de.json", 0), 0u) << table.Message();
    }
}

TEST(StringTableReading, LeavesOutTranslationsThatLoseAPlaceholder) {
    // A bad translation does not stop the table from loading. "Best Score" loses {score} and the
    // "other" form of "Kill" loses {n}, while "Défi du {date}" keeps its placeholder and stays.
    const eng::Result<StringTable> table = StringTable::Parse(
        R"({"code": "fr", "language": "Français", "texts": {
            "Best Score :{score}": "Meilleur score",
            "Daily {date}": "Défi du {date}",
            "{n} Coins": {"one": "Une pièce", "other": "{n} pièces"},
            "Kill {n} Enemies": {"one": "Tuer {n} ennemi", "other": "Tuer des ennemis"}}})",
        "fr.json");
    ASSERT_TRUE(table) << table.Message();
    EXPECT_EQ(table->Find("Best Score :{score}"), nullptr);
    ASSERT_NE(table->Find("Daily {date}"), nullptr);
    ASSERT_NE(table->FindForm("{n} Coins", "one"), nullptr) << "\"one\" may say its number in words";
    EXPECT_EQ(*table->FindForm("{n} Coins", "one"), "Une pièce");
    EXPECT_EQ(table->FindForm("Kill {n} Enemies", "other"), nullptr);
    EXPECT_EQ(table->Dropped().size(), 2u);
}

/// Speaks a table for one test and English again after it, as every other test expects.
class SpokenTable : public ::testing::Test {
protected:
    void TearDown() override {
        eng::UseStringTable(StringTable());
        // The sink's lambda holds this fixture's address, so it must be unregistered before the
        // fixture goes away.
        eng::Log::RemoveSink(m_sink);
    }

    void Speak(const char* document) {
        eng::Result<StringTable> table = StringTable::Parse(document, "test.json");
        // A failed ASSERT_TRUE returns from Speak only, before the new table is installed; the
        // macro also needs the function to return void.
        ASSERT_TRUE(table) << table.Message();
        eng::UseStringTable(std::move(*table));
    }

    // Declared before m_sink because members are initialised in that order, and the sink appends
    // here once it is registered.
    std::vector<std::string> warnings;

private:
    int m_sink = eng::Log::AddSink([this](eng::LogLevel level, std::string_view message) {
        if (level == eng::LogLevel::Warning) {
            warnings.emplace_back(message);
        }
    });
};

TEST_F(SpokenTable, AMissingTextReadsInEnglishAndIsNamedOnce) {
    Speak(R"({"code": "de", "language": "Deutsch", "texts": {"Play": "Spielen"}})");
    EXPECT_EQ(eng::Tr("Play"), "Spielen");
    EXPECT_EQ(eng::Tr("Quit"), "Quit");
    EXPECT_EQ(eng::Tr("Quit"), "Quit");
    EXPECT_EQ(eng::TrCount("{n} Coin", "{n} Coins", 1), "1 Coin");
    // Two warnings for three misses: the second "Quit" adds none, and the coin text, which fell
    // back to the English singular, adds the other.
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_NE(warnings[0].find("\"Quit\""), std::string::npos) << warnings[0];
}

TEST_F(SpokenTable, CountsTakeTheLanguagesFormAndPlaceholdersTheirValues) {
    Speak(R"({"code": "ru", "language": "Русский", "texts": {
        "{n} Coins": {"one": "{n} монета", "few": "{n} монеты", "many": "{n} монет", "other": "{n} монеты"},
        "Daily {date}": "{date}: испытание дня"}})");
    // The table is keyed by the plural English text, so the singular need not appear in it. 21
    // takes "one", 3 takes "few" and 11 takes "many".
    EXPECT_EQ(eng::TrCount("{n} Coin", "{n} Coins", 21), "21 монета");
    EXPECT_EQ(eng::TrCount("{n} Coin", "{n} Coins", 3), "3 монеты");
    EXPECT_EQ(eng::TrCount("{n} Coin", "{n} Coins", 11), "11 монет");
    EXPECT_EQ(eng::TrCountGrouped("{n} Coin", "{n} Coins", 2000), "2\u00A0000 монет");
    EXPECT_EQ(eng::TrWith("Daily {date}", {{"{date}", "2027-01-04"}}), "2027-01-04: испытание дня");
}

TEST_F(SpokenTable, DigitGroupsFollowTheLanguage) {
    // Polish and Spanish leave four digits whole, so 1250 stays "1250" while 12500 is split.
    // French and Russian split 1250 already, with a no-break space (U+00A0).
    const std::tuple<const char*, long long, const char*> cases[] = {
        {"en", 1250, "1,250"},   {"en", 999, "999"},           {"en", -1234567, "-1,234,567"},
        {"de", 1250, "1.250"},   {"fr", 1250, "1\u00A0250"},   {"ru", 1250, "1\u00A0250"},
        {"pl", 1250, "1250"},    {"pl", 12500, "12\u00A0500"}, {"es", 1250, "1250"},
        {"es", 12500, "12.500"}, {"ja", 1250, "1,250"},        {"pt-BR", 1000000, "1.000.000"},
    };
    for (const auto& [code, value, text] : cases) {
        eng::UseStringTable(StringTable(code, code));
        EXPECT_EQ(eng::TrGrouped(value), text) << code;
    }
}

} // namespace
