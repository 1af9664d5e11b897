/*
 * Loads the shipped content with the game's own loaders and checks that it fits together and gets
 * harder in order. The level test builds a map from pool key to prototype object, then resolves
 * the keys a level names through it and tells platforms from enemies by their components. The
 * quest and roster test compares entries with the ones before them, so the order in the loaded
 * lists matters.
 */
#include "app/templates/WorldTemplates.h"
#include "engine/core/World.h"
#include "game/data/QuestListLoader.h"
#include "game/data/RosterLoader.h"
#include "game/world/Enemy.h"
#include "game/world/HozMovingController.h"
#include "game/world/Platform.h"

#include <gtest/gtest.h>

#include <map>

namespace Torvik::Aeloria {
namespace {

/// The object each pool key of the shipped content is built from.
std::map<std::string, const eng::GameObject*> PrototypesByKey(const GameContent& content, eng::World& world) {
    std::map<std::string, const eng::GameObject*> prototypes;
    for (const auto& pooler : content.pools.poolers) {
        for (const Cistern::Pool& pool : pooler->pools) {
            // A pool without a template is kept as null, which the level test treats like an
            // unknown key. If an id occurs twice, the later pool wins.
            prototypes[pool.id] = pool.objectTemplate ? pool.objectTemplate->Prototype(world) : nullptr;
        }
    }
    return prototypes;
}

bool CanMove(const eng::GameObject& platform) {
    const HozMovingController* mover = platform.GetComponent<HozMovingController>();
    // A mover that is neither automatic nor given a positive speed counts as still.
    return mover && (mover->isAutoMove || mover->moveSpeed > 0.0f);
}

TEST(ShippedContent, TheLevelsClimbSteadilyAndEveryKeyNamesTheRightKindOfObject) {
    WorldTemplates templates;
    GameContent content;
    const eng::Check loaded = LoadWorldContent(AELORIA_CONTENT_DIR, templates, content);
    ASSERT_TRUE(loaded) << loaded.Message();
    ASSERT_GE(content.levels.size(), 20u);
    EXPECT_LT(content.twoStarRate, content.threeStarRate);
    EXPECT_GT(content.twoStarRate, 0.5f) << "one star needs less of the goal than two";

    eng::World world;
    const auto prototypes = PrototypesByKey(content, world);
    const auto object = [&](const std::string& key) {
        const auto found = prototypes.find(key);
        return found == prototypes.end() ? nullptr : found->second;
    };
    // Levels where no platform may move: the player learns the bounce first.
    constexpr std::size_t kStillLevels = 2;
    for (std::size_t i = 0; i < content.levels.size(); ++i) {
        SCOPED_TRACE("level " + std::to_string(i + 1));
        const LevelDataSO& level = *content.levels[i].dataSO;
        ASSERT_NE(object(level.map), nullptr);
        // The first platform is held to the same rules as the ones drawn later.
        std::vector<std::string> platformKeys{level.firstPlatform};
        bool hasSureEntry = false;
        for (const SpawnPlatform& entry : level.platforms) {
            platformKeys.push_back(entry.pool);
            // An exact comparison is fine here, as 1.0 has an exact float value; a rate of 0.99
            // does not count as sure.
            hasSureEntry = hasSureEntry || entry.rate == 1.0f;
        }
        EXPECT_TRUE(hasSureEntry) << "every draw finds a platform";
        for (const std::string& key : platformKeys) {
            const eng::GameObject* platform = object(key);
            // Stops the test rather than going on, because the next line dereferences the
            // platform.
            ASSERT_TRUE(platform && platform->GetComponent<Platform>()) << key << " is not a platform";
            EXPECT_FALSE(i < kStillLevels && CanMove(*platform)) << key << " moves";
        }
        EXPECT_FALSE(level.enemyPools.empty());
        for (const std::string& key : level.enemyPools) {
            const eng::GameObject* enemy = object(key);
            EXPECT_TRUE(enemy && enemy->GetComponent<Enemy>()) << key << " is not an enemy";
        }
        EXPECT_GE(level.enemySpawnRate, 0.0f);
        EXPECT_LE(level.enemySpawnRate, 1.0f);
        // The first level has nothing to compare with. After it the required score must strictly
        // rise, while the enemy rate may stay level: 0.2 then 0.2 passes, 0.3 then 0.2 fails.
        if (i > 0) {
            const LevelDataSO& previous = *content.levels[i - 1].dataSO;
            EXPECT_GT(level.scoreRequired, previous.scoreRequired);
            EXPECT_GE(level.enemySpawnRate, previous.enemySpawnRate);
        }
    }
}

TEST(ShippedContent, QuestsCoverEveryKindWithRisingGoalsAndCharactersCostMoreDownTheRoster) {
    std::vector<Quest> quests;
    ASSERT_EQ(QuestListLoader::Load(AELORIA_CONTENT_DIR, quests).Message(), "");
    // Points into quests, so that vector must not change while the map is in use.
    std::map<QuestType, const Quest*> lastOfKind;
    for (const Quest& quest : quests) {
        SCOPED_TRACE(std::string(ToString(quest.type)) + " " + std::to_string(quest.amountRequired));
        // The lookup inserts null for a kind not seen yet, so its first quest skips the
        // comparison. Quests of different kinds may be interleaved.
        if (const Quest* previous = lastOfKind[quest.type]) {
            EXPECT_GT(quest.amountRequired, previous->amountRequired);
            EXPECT_GT(quest.bonus, previous->bonus);
        }
        lastOfKind[quest.type] = &quest;
    }
    // Has to come before the CharacterUnlock lookup below, whose operator[] would add an entry for
    // a kind without quests.
    EXPECT_EQ(lastOfKind.size(), static_cast<std::size_t>(EnumCount<QuestType>()));

    std::vector<PlayerShopItem> players;
    ASSERT_EQ(RosterLoader::Load(AELORIA_CONTENT_DIR, players).Message(), "");
    // Also guards front() below against an empty list.
    ASSERT_EQ(players.size(), 6u);
    EXPECT_EQ(players.front().price, 0) << "the first character is owned from the start";
    for (std::size_t i = 1; i < players.size(); ++i) {
        EXPECT_GT(players[i].price, players[i - 1].price) << players[i].id;
    }
    // Goals rise within a kind, so the last quest has the highest. With six characters it may ask
    // for at most 5, since the first one is already owned.
    if (const Quest* lastUnlock = lastOfKind[QuestType::CharacterUnlock]) {
        EXPECT_LT(lastUnlock->amountRequired, static_cast<int>(players.size()))
            << "every character quest can finish";
    }
}

} // namespace
} // namespace Torvik::Aeloria
