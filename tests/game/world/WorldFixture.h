/*
 * Builds a small game world for tests of platforms, coins and enemies, with the managers and
 * object pools they look up and a fake run that records their requests. The fixture's constructor
 * makes that run current and configures collisions, SetUp builds the managers and fills in pools,
 * levels and items, and the destructor clears the current run before the world goes. Templates and
 * pools are linked by plain string keys such as "p-vfx", so a key has to be spelled alike wherever
 * it appears. Tests read the outcome from the counters of `run` and from InUse.
 */
#pragma once

#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "framework/pooling/Pooler.h"
#include "framework/pooling/PoolersManager.h"
#include "game/GameLayers.h"
#include "game/data/GameData.h"
#include "game/run/LevelManager.h"
#include "game/world/Breakable.h"
#include "game/world/Collectable.h"
#include "game/world/Enemy.h"
#include "game/world/HozMovingController.h"
#include "game/world/ItemManager.h"
#include "game/world/Platform.h"
#include "game/world/WorldRun.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace Torvik::Aeloria::test {

/// A run as the world objects see it, recording what they ask of it.
struct FakeRun : WorldRun {
    bool hasPlayer = true;
    bool playerDead = false;
    int score = 0;
    int coins = 0;
    int kills = 0;
    int platformRequests = 0;
    eng::Ref<eng::GameObject> lastObjCanJump;
    // Handed out by mutable reference through PlatformLandedIds, so an id that world code adds
    // there is found by the next IsPlatformLanded.
    std::vector<int> landedIds;

    GameState RunState() const override { return GameState::Playing; }
    // Null even while `hasPlayer` is true, so a test can report a living player without building
    // one. Code that needs the object has to check this pointer, not HasPlayer.
    eng::GameObject* PlayerObject() const override { return nullptr; }
    void Gameover() override {}
    bool IsPlatformLanded(int id) const override {
        return std::find(landedIds.begin(), landedIds.end(), id) != landedIds.end();
    }
    std::vector<int>& PlatformLandedIds() override { return landedIds; }
    /// The selected level's definition, as the gameplay controller places from.
    const LevelDataSO* LevelDefinition() const override {
        // Null before a LevelManager exists or when no level is selected. The pointer returned is
        // borrowed from the level item, which keeps the ownership.
        const LevelManager* levels = LevelManager::Ins();
        const LevelItem* current = levels ? levels->curLevelItem() : nullptr;
        return current ? current->dataSO.get() : nullptr;
    }
    bool HasPlayer() const override { return hasPlayer; }
    bool IsPlayerDead() const override { return playerDead; }
    void AddScore(int scoreToAdd) override { score += scoreToAdd; }
    void AddCoin(int coinToAdd) override { coins += coinToAdd; }
    void ReportEnemyKill() override { ++kills; }
    int CurLevelId() const override { return GameData::Ins() ? GameData::Ins()->curLevelId : 0; }
    eng::GameObject* LastObjCanJump() const override { return lastObjCanJump.Get(); }
    // Only counts the request. No platform appears, so one landing cannot set off a chain of
    // further spawns inside the test.
    void SpawnPlatform() override { ++platformRequests; }
};

/// The managers a run needs, with a small and a big platform, a coin, an enemy and an effect.
class WorldFixture : public ::testing::Test {
protected:
    static constexpr int kNormalLayer = GameLayers::kPlatform;
    static constexpr int kBrokenLayer = GameLayers::kBroken;
    /// The platforms' slab, centred on their origin.
    static constexpr eng::Vec2 kSlab{2.0f, 0.4f};

    WorldFixture() {
        // Set before SetUp builds anything, so components that ask for the current run while being
        // created already find this one.
        WorldRun::SetCurrent(&run);
        GameLayers::ConfigureCollisionMatrix(world.AddService<eng::PhysicsWorld>());
    }
    // Runs before the members are destroyed, so objects torn down with `world` no longer find a
    // current run.
    ~WorldFixture() override { WorldRun::SetCurrent(nullptr); }

    void SetUp() override {
        auto pooler = std::make_shared<Cistern::ObjectPooler>();
        pooler->pools = {MakePool("p-small", PlatformTemplate(PlatformSize::Small), 2),
                         MakePool("p-big", PlatformTemplate(PlatformSize::Big), 2),
                         MakePool("p-coin", CoinTemplate(), 2), MakePool("p-vfx", EffectTemplate(), 2),
                         MakePool("p-walker", EnemyTemplate(), 2)};
        world.Build([&] {
            // These pointers are borrowed: the world owns the components. The fixture's other
            // helpers rely on them, so a derived SetUp has to call this one first.
            gameData = &world.CreateObject("GameData").AddComponent<GameData>();
            pools = &world.CreateObject("PoolersManager").AddComponent<Cistern::PoolersManager>();
            pools->objectPoolers = {pooler};
            items = &world.CreateObject("ItemManager").AddComponent<ItemManager>();
            levels = &world.CreateObject("LevelManager").AddComponent<LevelManager>();
        });
        level = std::make_shared<LevelDataSO>();
        level->enemySpawnRate = 0.0f;
        level->enemyPools = {"p-walker"};
        // The three entries share one definition, so a change made through `level` applies
        // whichever of them is selected.
        levels->levels = {{level}, {level}, {level}};
        items->items = {{"p-coin", {PlatformSize::Small, PlatformSize::Big}, 1.0f}};
    }

    static Cistern::Pool MakePool(const std::string& key, eng::TemplatePtr tmpl, int quantity) {
        Cistern::Pool pool(key, std::move(tmpl), nullptr, quantity, "");
        // InUse compares a pooled object's id with the key, so the id is set to the same string.
        pool.id = key;
        return pool;
    }

    eng::TemplatePtr PlatformTemplate(PlatformSize size) {
        // `size` is captured by value because the builder can run after PlatformTemplate has
        // returned.
        return eng::MakeTemplate("Platform", [size](eng::World& w) -> eng::GameObject& {
            eng::GameObject& root = w.CreateObject("Platform");
            root.SetTag("Platform");
            root.SetLayer(kNormalLayer);
            root.AddComponent<eng::Rigidbody2D>(eng::RigidbodyType2D::Kinematic);
            root.AddComponent<eng::BoxCollider2D>(kSlab);
            eng::SpriteRenderer& image = root.AddComponent<eng::SpriteRenderer>();
            root.AddComponent<HozMovingController>();
            Breakable& breakable = root.AddComponent<Breakable>();
            breakable.normalLayer = kNormalLayer;
            breakable.invisiblelLayer = kBrokenLayer;
            breakable.vfxPool = "p-vfx";
            breakable.sp = image;
            Platform& platform = root.AddComponent<Platform>();
            platform.size = size;
            platform.minScore = 1;
            platform.maxScore = 3;
            eng::GameObject& point = w.CreateObject("SpawnPoint");
            point.GetTransform().SetParent(&root.GetTransform(), false);
            // Relative to the platform, as the parent is already set. The slab is 0.4 high and
            // centred, so its top is at 0.2 and this point lies 0.3 above it.
            point.GetTransform().SetLocalPosition({0.0f, 0.5f});
            platform.spawnPoint = point;
            return root;
        });
    }
    static eng::TemplatePtr CoinTemplate() {
        return eng::MakeTemplate("Coin", [](eng::World& w) -> eng::GameObject& {
            eng::GameObject& root = w.CreateObject("Coin");
            root.SetTag("Collectable");
            Coin& coin = root.AddComponent<Coin>();
            coin.minBonus = 1;
            coin.maxBonus = 2;
            coin.destroyVfxPb = "p-vfx";
            return root;
        });
    }
    static eng::TemplatePtr EffectTemplate() {
        return eng::MakeTemplate("Vfx",
                                 [](eng::World& w) -> eng::GameObject& { return w.CreateObject("Vfx"); });
    }
    static eng::TemplatePtr EnemyTemplate() {
        return eng::MakeTemplate("Walker", [](eng::World& w) -> eng::GameObject& {
            eng::GameObject& root = w.CreateObject("Walker");
            root.SetTag("Enemy");
            HozMovingController& mover = root.AddComponent<HozMovingController>();
            mover.isAutoMove = true;
            Enemy& enemy = root.AddComponent<Enemy>();
            enemy.type = GameObjectType::Moving;
            enemy.platformTypes = {GameObjectType::None, GameObjectType::Moving};
            // Lists big platforms only, whereas the coin is listed for both sizes in SetUp.
            enemy.platformSizes = {PlatformSize::Big};
            // Kept apart from the coin's 1 to 2 and the platform's 1 to 3, so the amount alone
            // shows that it came from the enemy.
            enemy.minBonus = 10;
            enemy.maxBonus = 20;
            enemy.dieVfxPool = "p-vfx";
            enemy.hozMovingCtr = mover;
            return root;
        });
    }

    /// Active objects handed out from pool `key` now.
    int InUse(const std::string& key) {
        int count = 0;
        for (const auto& ref : *pools->GetPooleds(Cistern::PoolerTarget::NONE)) {
            const eng::GameObject* object = ref.Get();
            // Adds 1 for a match and 0 otherwise. A dead reference or an inactive object stops the
            // test early, but an active one must carry a Pooler, as that result is used unchecked.
            count += object && object->ActiveSelf() && object->GetComponent<Cistern::Pooler>()->id == key;
        }
        return count;
    }

    // Declared before `world`, so it is constructed first and destroyed last.
    FakeRun run;
    eng::World world{1234};
    Cistern::PoolersManager* pools = nullptr;
    GameData* gameData = nullptr;
    ItemManager* items = nullptr;
    LevelManager* levels = nullptr;
    std::shared_ptr<LevelDataSO> level;
};

} // namespace Torvik::Aeloria::test
