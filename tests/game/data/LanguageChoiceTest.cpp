/*
 * Checks which language is spoken for a saved choice and a list of system locales, using a small
 * folder of tables written afresh for each test. Apply changes the string table that eng::Tr
 * reads, and a log sink gathers the warnings so a test can ask why English was used. The table and
 * the sink belong to the whole process, so the fixture undoes both when it ends.
 */
#include "game/data/LanguageChoice.h"

#include "engine/core/Log.h"
#include "engine/core/StringTable.h"
#include "engine/core/Tr.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace Torvik::Aeloria {
namespace {

namespace fs = std::filesystem;

/// A table folder of its own: French and English read, German cut short, the rest missing.
class LanguageChoiceTest : public ::testing::Test {
protected:
    LanguageChoiceTest() {
        fs::remove_all(folder);
        fs::create_directories(folder);
        Write("en.json", R"({"code": "en", "language": "English", "texts": {"Play": "Play"}})");
        Write("fr.json", R"({"code": "fr", "language": "Français", "texts": {"Play": "Jouer"}})");
        // The text stops inside a string, so the file exists but cannot be parsed, unlike a
        // language with no file.
        Write("de.json", R"({"code": "de", "language": "Deutsch", "texts": {"Play": "Spie)");
    }
    ~LanguageChoiceTest() override {
        eng::UseStringTable(eng::StringTable());
        // The sink's lambda holds this, so it must be gone before the members it writes to are
        // destroyed.
        eng::Log::RemoveSink(m_sink);
        fs::remove_all(folder);
    }

    void Write(const std::string& name, const std::string& text) { std::ofstream(folder / name) << text; }

    const fs::path folder = fs::temp_directory_path() / ("aeloria-lang-" + std::to_string(::getpid()));
    std::vector<std::string> problems;

private:
    // Declared after problems, so the list is built before a message can arrive.
    int m_sink = eng::Log::AddSink([this](eng::LogLevel level, std::string_view message) {
        if (level >= eng::LogLevel::Warning) {
            problems.emplace_back(message);
        }
    });
};

TEST_F(LanguageChoiceTest, TheSystemsLanguageSpeaksAndABrokenTableLeavesEnglishSayingWhy) {
    // There is no Dutch table, so nl-BE is passed over and fr-CA settles on plain fr.
    LanguageChoice languages(folder, {"nl-BE", "fr-CA"});
    languages.Apply("System");
    EXPECT_EQ(languages.SpokenCode(), "fr");
    EXPECT_EQ(eng::Tr("Play"), "Jouer");

    languages.Apply("de");
    EXPECT_EQ(languages.SpokenCode(), "en");
    EXPECT_EQ(eng::Tr("Play"), "Play");
    // The count runs from the start of the test, so passing over nl-BE must not have warned.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("lang/de.json"), std::string::npos) << problems[0];

    // A save from a newer game, or edited by hand, follows the system.
    languages.Apply("xx");
    EXPECT_EQ(languages.SpokenCode(), "fr");
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_NE(problems[1].find("\"xx\" has no texts"), std::string::npos) << problems[1];
}

TEST_F(LanguageChoiceTest, TheChoicesGoRoundFromSystemByTheLanguagesOwnNames) {
    const LanguageChoice languages(folder, {});
    // System and twelve languages, though the folder holds just three tables.
    ASSERT_EQ(languages.Options().size(), 13u);
    EXPECT_EQ(languages.Options()[0].choice, "System");
    EXPECT_EQ(languages.NameOf("fr"), "Français");
    EXPECT_EQ(languages.NameOf("System"), "System");
    EXPECT_EQ(languages.NameOf("de"), "de") << "an unreadable table is still a choice, named by its code";
    EXPECT_EQ(languages.NextChoice("System"), "en");
    EXPECT_EQ(languages.NextChoice("zh-Hans"), "System");
    EXPECT_EQ(languages.NextChoice("xx"), "System");
}

} // namespace
} // namespace Torvik::Aeloria
