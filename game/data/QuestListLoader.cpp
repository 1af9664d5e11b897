/*
 * Turns the quest file into the list whose positions serve as quest ids. Load reads and parses the
 * file, then hands the document to Read, which checks one entry at a time and stops at the first
 * faulty one. Quests gather in a local list that replaces the caller's only after every entry has
 * passed.
 */
#include "game/data/QuestListLoader.h"

#include "framework/config/ConfigReader.h"

namespace Torvik::Aeloria {
namespace {

constexpr int kMaxAmount = 1'000'000'000;
constexpr int kMaxBonus = 1'000'000;

} // namespace

eng::Check QuestListLoader::Load(const std::filesystem::path& contentFolder, std::vector<Quest>& quests) {
    const eng::Result<eng::Json> document = ConfigReader::ReadFile(contentFolder / kFile, kFile);
    return document ? Read(*document, kFile, quests) : document.TakeError();
}

eng::Check QuestListLoader::Read(const eng::Json& document, const std::string& shownName,
                                 std::vector<Quest>& quests) {
    ConfigReader file(document, shownName);
    const eng::Json& entries = file.Array("quests");
    std::vector<Quest> loaded;
    for (std::size_t i = 0; i < entries.size() && file.Ok(); ++i) {
        ConfigReader entry(entries[i], shownName + ": quest " + std::to_string(i));
        Quest quest;
        const std::string typeName = entry.String("type");
        if (const auto type = FromString<QuestType>(typeName); type) {
            // A failed read of "type" already has its own reason, so the unknown-name message is
            // only for text that was read.
            quest.type = *type;
        } else if (entry.Ok()) {
            entry.Fail(
                "\"type\" should be LevelUnlock, CharacterUnlock, EnemyKill, ScoreReach or Stars, not \"" +
                typeName + "\"");
        }
        quest.amountRequired = entry.Int("amountRequired", 1, kMaxAmount);
        quest.bonus = entry.Int("bonus", 0, kMaxBonus);
        file.TakeErrorFrom(entry);
        loaded.push_back(quest);
    }
    if (!file.Ok()) {
        return file.Outcome();
    }
    // Reached only without an error, so a refused file leaves the caller's list as it was.
    quests = std::move(loaded);
    return {};
}

} // namespace Torvik::Aeloria
