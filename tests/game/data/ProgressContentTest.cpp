/*
 * Checks that the shipped quests and characters load and keep the game's rules, and that bad ones
 * are refused with the file, the entry and the reason. ProgressContent::Load runs over the real
 * content folder and over broken ones, while the loaders' Read functions take JSON straight from
 * tables of bad cases. An empty message means success. Refusals are compared as whole messages, so
 * a change of wording in a loader has to be made here too.
 */
#include "game/data/ProgressContent.h"
#include "game/data/QuestListLoader.h"
#include "game/data/RosterLoader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <unistd.h>

namespace Torvik::Aeloria {
namespace {

TEST(ProgressContent, TheShippedFilesLoadAndCoverTheGame) {
    ProgressContent content;
    ASSERT_EQ(content.Load(AELORIA_CONTENT_DIR).Message(), "");

    EXPECT_GE(content.quests.size(), 12u);
    // A set drops repeats, so its size is the number of different kinds. A new QuestType with no
    // shipped quest fails the comparison below.
    std::set<QuestType> kinds;
    for (const Quest& quest : content.quests) {
        kinds.insert(quest.type);
    }
    EXPECT_EQ(static_cast<int>(kinds.size()), EnumCount<QuestType>()) << "every kind of quest is offered";

    // Stops the test when the list is short, since the checks below index into it.
    ASSERT_GE(content.players.size(), 6u);
    EXPECT_EQ(content.players[0].price, 0) << "the first character is owned from the start";
    for (std::size_t i = 1; i < content.players.size(); ++i) {
        // Strictly greater, so two characters at the same price fail too, and those after the free
        // first one all cost something.
        EXPECT_GT(content.players[i].price, content.players[i - 1].price) << content.players[i].id;
    }
    std::set<std::string> names;
    for (const PlayerShopItem& player : content.players) {
        // The second half of insert's result is false when the name was already in the set.
        EXPECT_TRUE(names.insert(player.name).second) << "two characters are called " << player.name;
    }
    // The path follows from the id: an id of "fox" would need art/characters/fox/preview.svg.
    EXPECT_EQ(content.players[0].imgPreview, "art/characters/" + content.players[0].id + "/preview.svg");
    EXPECT_TRUE(content.config.adsController) << "the advertising controller's template is made";
}

// One refused document, used by both suites below. The field what becomes part of the test's name,
// so it must be unique within its suite and hold only letters, digits and underscores.
struct BadFile {
    const char* what;
    const char* json;
    const char* message;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// BadFile. Without it a failing case would be printed as raw bytes.
void PrintTo(const BadFile& c, std::ostream* out) {
    *out << c.what;
}

class BadQuestList : public ::testing::TestWithParam<BadFile> {};

TEST_P(BadQuestList, IsRefusedWithTheFileTheEntryAndTheReason) {
    // Starts with one quest, so a refused read that cleared the list or added to it would change
    // the size.
    std::vector<Quest> quests{{QuestType::Stars, 1, 1}};
    // JSON mistyped in a case falls back to the default here and shows up as a wrong message, not
    // as a parse error.
    const eng::Json document = eng::ParseJson(GetParam().json).ValueOr({});
    EXPECT_EQ(QuestListLoader::Read(document, "config/quests.json", quests).Message(), GetParam().message);
    EXPECT_EQ(quests.size(), 1u) << "the list is left unchanged";
}

// UnknownKind puts a good entry first, so the message must say quest 1: entries count from 0. A
// goal starts at 1 while a bonus may be 0, and a number given as text is refused, not converted.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadQuestList,
    ::testing::Values(
        BadFile{"NoList", R"({"quest":[]})", R"(config/quests.json: "quests" is missing)"},
        BadFile{
            "UnknownKind", R"({"quests":[{"type":"Stars","amountRequired":1,"bonus":1},{"type":"Jumps"}]})",
            R"(config/quests.json: quest 1: "type" should be LevelUnlock, CharacterUnlock, EnemyKill, ScoreReach or Stars, not "Jumps")"},
        BadFile{
            "ZeroGoal", R"({"quests":[{"type":"Stars","amountRequired":0,"bonus":1}]})",
            R"(config/quests.json: quest 0: "amountRequired" should be a whole number from 1 to 1000000000)"},
        BadFile{"BonusAsText", R"({"quests":[{"type":"Stars","amountRequired":2,"bonus":"10"}]})",
                R"(config/quests.json: quest 0: "bonus" should be a whole number from 0 to 1000000)"},
        BadFile{"EntryNotAnObject", R"({"quests":[3]})",
                R"(config/quests.json: quest 0: should be a JSON object)"}),
    [](const auto& info) { return std::string(info.param.what); });

class BadRoster : public ::testing::TestWithParam<BadFile> {};

// The list starts empty and must stay so, even for TwiceTheSameId, where character 0 is good and
// the fault appears at character 1.
TEST_P(BadRoster, IsRefusedWithTheFileTheEntryAndTheReason) {
    std::vector<PlayerShopItem> players;
    const eng::Json document = eng::ParseJson(GetParam().json).ValueOr({});
    EXPECT_EQ(RosterLoader::Read(document, "config/roster.json", players).Message(), GetParam().message);
    EXPECT_TRUE(players.empty());
}

// Apart from the empty list, each case spoils one thing in an otherwise complete entry, so the
// message can have one cause. In TwiceTheSameId the two characters differ in everything but the
// id.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadRoster,
    ::testing::Values(
        BadFile{
            "Empty", R"({"players":[]})",
            R"(config/roster.json: "players" should list at least one character (the first one is owned from the start))"},
        BadFile{"NegativePrice",
                R"({"players":[{"id":"fox","price":-1,"playerPb":"p","imgPreview":"a.svg","name":"Rusty"}]})",
                R"(config/roster.json: character 0: "price" should be a whole number from 0 to 1000000)"},
        BadFile{"NoTemplate", R"({"players":[{"id":"fox","price":0,"imgPreview":"a.svg","name":"Rusty"}]})",
                R"(config/roster.json: character 0: "playerPb" is missing)"},
        BadFile{"EmptyName",
                R"({"players":[{"id":"fox","price":0,"playerPb":"p","imgPreview":"a.svg","name":""}]})",
                R"(config/roster.json: character 0: "name" should be a non-empty string)"},
        BadFile{
            "PreviewOutsideContent",
            R"({"players":[{"id":"fox","price":0,"playerPb":"p","imgPreview":"../../etc/passwd","name":"Rusty"}]})",
            R"(config/roster.json: character 0: "imgPreview" should be a path inside the content folder)"},
        BadFile{
            "TwiceTheSameId",
            R"({"players":[{"id":"fox","price":0,"playerPb":"p","imgPreview":"a.svg","name":"Rusty"},{"id":"fox","price":5,"playerPb":"q","imgPreview":"b.svg","name":"Clover"}]})",
            R"(config/roster.json: character 1: the id "fox" is used twice)"}),
    [](const auto& info) { return std::string(info.param.what); });

// Works on a copy of the shipped config and character art, so a preview can be emptied without
// touching the real content.
TEST(ProgressContent, ARosterPreviewThatCannotBeDrawnIsNamed) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::temp_directory_path() / ("aeloria-previews-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    // The recursive copy below creates art/characters but not its parent, so art has to be there
    // first.
    fs::create_directories(folder / "art");
    fs::copy(fs::path(AELORIA_CONTENT_DIR) / "config", folder / "config", fs::copy_options::recursive);
    fs::copy(fs::path(AELORIA_CONTENT_DIR) / "art/characters", folder / "art/characters",
             fs::copy_options::recursive);
    std::vector<PlayerShopItem> players;
    // The untouched copy must load first, which proves that the later refusal comes from the
    // emptied preview.
    ASSERT_EQ(RosterLoader::Load(folder, players).Message(), "");
    const std::string preview = players.at(2).imgPreview;
    // The temporary stream is opened and closed within this statement, leaving a file that exists
    // with zero bytes.
    std::ofstream(folder / preview, std::ios::trunc);
    // Emptied so that the check after the second load speaks of that load alone.
    players.clear();
    EXPECT_EQ(RosterLoader::Load(folder, players).Message(),
              "config/roster.json: character 2: \"imgPreview\" " + preview + ": the file is empty");
    EXPECT_TRUE(players.empty());
    fs::remove_all(folder);
}

TEST(ProgressContent, AFileThatIsMissingOrCannotBeReadIsNamed) {
    ProgressContent content;
    EXPECT_EQ(content.Load("/nonexistent-content").Message(), "config/quests.json: the file is missing");

    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("aeloria-content-" + std::to_string(::getpid()));
    // Makes a folder where the file should be: the path exists, so "missing" would be the wrong
    // reason.
    std::filesystem::create_directories(folder / "config" / "quests.json");
    EXPECT_EQ(content.Load(folder).Message(), "config/quests.json: is a folder, not a file");

    // The folder has to go before a file can take its name.
    std::filesystem::remove_all(folder / "config" / "quests.json");
    // The brackets balance, so the depth alone, 100000 levels against a limit of 64, gets the text
    // refused.
    std::ofstream(folder / "config" / "quests.json") << std::string(100000, '[') << std::string(100000, ']');
    EXPECT_EQ(content.Load(folder).Message(),
              "config/quests.json: not valid JSON (values are nested more than 64 levels deep)");
    std::filesystem::remove_all(folder);
}

} // namespace
} // namespace Torvik::Aeloria
