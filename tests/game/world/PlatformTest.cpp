/*
 * Exercises Platform in two ways: ChooseKey is called directly with hand-made enemies, items and
 * rolls, and pooled platforms are spawned in WorldFixture's world to follow Init, Clear, breaking
 * and moving. Init rolls at random, so tests that depend on a roll repeat it, and some then check
 * that all three kinds came up. Init places what a platform carries on its spawn point, and Clear
 * takes it off again before the object is reused.
 */
#include "WorldFixture.h"

#include "engine/core/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/player/DeadZone.h"

#include <set>

namespace Torvik::Aeloria::test {
namespace {

using Lookup = Platform::EnemyLookup;

// A roll above the enemy rate goes to the item branch, one at or below it to the enemy branch:
// with a rate of 0.4, 0.41 gives the drawn coin and 0.4 gives "E". The drawn item still counts in
// the enemy branch, where a fitting enemy yields no key if the item is missing or refuses the
// size. An empty key and no key are different results, and comparing optionals keeps them apart.
TEST(PlatformPlacement, ChoosesTheKeyByKindSizeRollDrawnItemAndEnemyFit) {
    Enemy walker;
    walker.platformTypes = {GameObjectType::None, GameObjectType::Moving};
    walker.platformSizes = {PlatformSize::Big};
    // Accepts the big size but lists no kinds. The last case expects no key for it, not the empty
    // key that a refused kind gives.
    Enemy untyped;
    untyped.platformSizes = {PlatformSize::Big};
    const SpawnItem coin{"coin", {PlatformSize::Small, PlatformSize::Big}, 1.0f};
    const SpawnItem smallOnly{"flower", {PlatformSize::Small}, 1.0f};
    LevelDataSO level;
    level.enemySpawnRate = 0.4f;
    // With a single entry the pick cannot vary, so the lookup can insist on "E".
    level.enemyPools = {"E"};

    struct Case {
        const char* what;
        GameObjectType kind;
        PlatformSize size;
        float roll;
        const SpawnItem* drawn;
        // First whether the key has a template, then the enemy found on it, which may be null even
        // when the template exists.
        Lookup enemy;
        std::optional<std::string> key;
    };
    const std::optional<std::string> nothing;
    const std::vector<Case> cases{
        {"item branch just above the enemy rate",
         GameObjectType::None,
         PlatformSize::Big,
         0.41f,
         &coin,
         {true, &walker},
         "coin"},
        {"item branch without a drawn item",
         GameObjectType::None,
         PlatformSize::Big,
         0.9f,
         nullptr,
         {},
         nothing},
        {"item branch, size not allowed",
         GameObjectType::None,
         PlatformSize::Big,
         0.9f,
         &smallOnly,
         {},
         nothing},
        {"enemy branch at exactly the enemy rate",
         GameObjectType::None,
         PlatformSize::Big,
         0.4f,
         &coin,
         {true, &walker},
         "E"},
        {"enemy that does not accept the kind",
         GameObjectType::Breakable,
         PlatformSize::Big,
         0.1f,
         &coin,
         {true, &walker},
         ""},
        {"enemy that does not accept the size",
         GameObjectType::Moving,
         PlatformSize::Small,
         0.1f,
         &coin,
         {true, &walker},
         ""},
        {"fitting enemy but no drawn item",
         GameObjectType::Moving,
         PlatformSize::Big,
         0.1f,
         nullptr,
         {true, &walker},
         nothing},
        {"fitting enemy but the drawn item refuses the size",
         GameObjectType::None,
         PlatformSize::Big,
         0.1f,
         &smallOnly,
         {true, &walker},
         nothing},
        {"enemy key without a template",
         GameObjectType::None,
         PlatformSize::Big,
         0.1f,
         &coin,
         {false, nullptr},
         ""},
        {"template without an enemy",
         GameObjectType::None,
         PlatformSize::Big,
         0.1f,
         &coin,
         {true, nullptr},
         nothing},
        {"enemy accepting no kind",
         GameObjectType::None,
         PlatformSize::Big,
         0.1f,
         &coin,
         {true, &untyped},
         nothing},
    };
    for (const Case& c : cases) {
        // A fresh generator with the same seed keeps a case from depending on those before it.
        eng::Random random(1);
        const auto key = Platform::ChooseKey(c.kind, c.size, c.roll, level, c.drawn, random,
                                             [&](const std::string& enemyKey) {
                                                 EXPECT_EQ(enemyKey, "E");
                                                 return c.enemy;
                                             });
        EXPECT_EQ(key, c.key) << c.what;
    }
}

class PlatformTest : public WorldFixture {
protected:
    // Leaves Init to the caller, so a test can set the pictures or the type on the platform first.
    Platform& SpawnPlatform(const std::string& key) {
        eng::GameObject* object = pools->Spawn(Cistern::PoolerTarget::NONE, key, {0.0f, 3.0f});
        EXPECT_NE(object, nullptr);
        return *object->GetComponent<Platform>();
    }
    static std::size_t Carried(const Platform& platform) {
        return platform.spawnPoint->GetTransform().ChildCount();
    }
};

// Level ids count from zero, so id 2 multiplies by 3 and the base bonuses 1 and 2 give 3 and 6. A
// returned platform may be handed out again, so the white tint must also replace the grey of an
// earlier breakable.
TEST_F(PlatformTest, InitRollsKindTintBonusAndWhatItCarries) {
    level->enemySpawnRate = 0.4f;
    gameData->curLevelId = 2;
    std::set<GameObjectType> kinds;
    std::set<int> bonuses;
    for (int i = 0; i < 60; ++i) {
        Platform& platform = SpawnPlatform(i % 2 ? "p-big" : "p-small");
        platform.Init();
        kinds.insert(platform.type);
        bonuses.insert(platform.ScoreBonus());
        if (platform.type == GameObjectType::Breakable) {
            EXPECT_EQ(platform.Owner().GetComponent<eng::SpriteRenderer>()->color, eng::Color::Grey());
            EXPECT_EQ(Carried(platform), 0u) << "breakable platforms carry nothing";
        } else {
            EXPECT_EQ(platform.Owner().GetComponent<eng::SpriteRenderer>()->color, eng::Color::White());
            EXPECT_LE(Carried(platform), 1u);
        }
        if (platform.type == GameObjectType::Moving) {
            EXPECT_TRUE(platform.hozMovingCtr->CanMove());
        }
        // Clear empties the spawn point before the object is switched off, so a platform handed
        // out again starts its count at zero.
        platform.Clear();
        platform.Owner().SetActive(false);
    }
    // Without this, a run in which some kind never came up would pass with that branch untested.
    EXPECT_EQ(kinds.size(), 3u);
    EXPECT_EQ(bonuses, (std::set<int>{3, 6})) << "base 1 or 2, never 3, times level 3";
}

TEST_F(PlatformTest, InitShowsTheRolledKindsPictureAndAKindWithoutOneKeepsThePictureShown) {
    std::set<GameObjectType> kinds;
    for (int i = 0; i < 30; ++i) {
        Platform& platform = SpawnPlatform("p-big");
        platform.plainSp = "plain.svg";
        platform.breakableSp = "cracked.svg";
        // In the second half of the rounds movers have no picture, so they must keep the one set
        // just before Init.
        platform.movingSp = i < 15 ? "arrows.svg" : "";
        eng::SpriteRenderer& picture = *platform.Owner().GetComponent<eng::SpriteRenderer>();
        picture.SetImage("shown before.svg");
        platform.Init();
        kinds.insert(platform.type);
        const char* expected = platform.type == GameObjectType::Breakable ? "cracked.svg"
                               : platform.type == GameObjectType::None    ? "plain.svg"
                               : i < 15                                   ? "arrows.svg"
                                                                          : "shown before.svg";
        EXPECT_EQ(picture.Image(), expected) << i;
        platform.Clear();
        platform.Owner().SetActive(false);
    }
    EXPECT_EQ(kinds.size(), 3u);
}

TEST_F(PlatformTest, APlacedItemRidesOnTheSpawnPointAndClearSendsEverythingBack) {
    level->enemySpawnRate = 0.0f; // the item branch, unless the roll is exactly 0
    Platform* platform = nullptr;
    // An attempt may roll a breakable, which carries nothing, so up to 20 platforms are tried
    // until one holds an item.
    for (int attempt = 0; attempt < 20 && (!platform || Carried(*platform) == 0); ++attempt) {
        platform = &SpawnPlatform("p-small");
        platform->Init();
    }
    ASSERT_EQ(Carried(*platform), 1u);
    eng::GameObject& coin = platform->spawnPoint->GetTransform().Child(0).Owner();
    // The platform was spawned at y 3, and the item sits 0.5 above it.
    EXPECT_EQ(coin.GetTransform().Position(), (eng::Vec2{0.0f, 3.5f}));

    // A second child shows that Clear reaches both, although the child list shrinks as they are
    // detached.
    eng::GameObject& extra = *pools->Spawn(Cistern::PoolerTarget::NONE, "p-coin");
    extra.GetTransform().SetParent(&platform->spawnPoint->GetTransform(), true);
    platform->Clear();
    EXPECT_EQ(Carried(*platform), 0u);
    EXPECT_FALSE(coin.ActiveSelf());
    EXPECT_FALSE(extra.ActiveSelf());
    EXPECT_EQ(coin.GetTransform().Parent(), nullptr) << "handed out again at top level";
}

TEST_F(PlatformTest, APlatformLeavingTheDeadZoneSendsItsItemBackBeforeItIsReused) {
    eng::GameObject& zone = world.CreateObject("DeadZone");
    zone.SetLayer(GameLayers::kCameraZone);
    zone.GetTransform().SetPosition({0.0f, 0.0f});
    // Reaches from -10 to 10 both ways, so the platform at y 3 starts inside and at y -40 is well
    // out.
    zone.AddComponent<eng::BoxCollider2D>(eng::Vec2{20.0f, 20.0f}).SetTrigger(true);
    zone.AddComponent<DeadZone>();
    Platform* platform = nullptr;
    for (int attempt = 0; attempt < 20 && (!platform || Carried(*platform) == 0); ++attempt) {
        platform = &SpawnPlatform("p-small");
        platform->Init();
    }
    ASSERT_EQ(Carried(*platform), 1u);
    // Held as a Ref, so the check below can tell an item returned to its pool from one that was
    // destroyed.
    const eng::Ref<eng::GameObject> coin = platform->spawnPoint->GetTransform().Child(0).Owner();
    // The platform has to be inside the zone for a frame first, or there would be no leaving to
    // notice.
    world.RunFrame(0.02);

    // Out of the zone, as the camera leaves a platform behind.
    platform->GetTransform().SetPosition({0.0f, -40.0f});
    world.RunFrame(0.02);
    EXPECT_FALSE(platform->Owner().ActiveSelf());
    ASSERT_TRUE(coin);
    EXPECT_FALSE(coin->ActiveSelf()) << "the item goes back to its pool with the platform";
    EXPECT_EQ(coin->GetTransform().Parent(), nullptr) << "a reused platform must come back empty";
    EXPECT_EQ(Carried(*platform), 0u);
}

TEST_F(PlatformTest, WithoutACurrentLevelNothingIsPlaced) {
    gameData->curLevelId = 3;
    // A single empty platform could be down to its roll, so ten are tried.
    for (int i = 0; i < 10; ++i) {
        Platform& platform = SpawnPlatform("p-big");
        platform.Init();
        EXPECT_EQ(Carried(platform), 0u);
    }
}

// The first landing starts the wait, and the second, at 1.0 s, must not restart it. The platform
// is still broken after 74 frames of 0.02 s (1.48 s) and back after 76 (1.52 s), when a restarted
// wait would still be running.
TEST_F(PlatformTest, TwoLandingsWithinTheDelayBreakOnceAndItComesBackOnTime) {
    Platform& platform = SpawnPlatform("p-big");
    platform.type = GameObjectType::Breakable;
    Breakable& breakable = *platform.breakable;
    ASSERT_EQ(platform.Owner().Layer(), kNormalLayer);
    // Later counts are compared with this one, so effects already in use do not matter.
    const int effectsBefore = InUse("p-vfx");

    platform.PlatformAction();
    EXPECT_TRUE(breakable.IsBroken());
    EXPECT_EQ(platform.Owner().Layer(), kBrokenLayer);
    EXPECT_FALSE(breakable.sp->IsEnabled()) << "hidden while broken";
    EXPECT_EQ(InUse("p-vfx"), effectsBefore + 1);
    for (int frame = 0; frame < 50; ++frame) { // 1.0 s
        world.RunFrame(0.02);
    }
    platform.PlatformAction();
    EXPECT_EQ(InUse("p-vfx"), effectsBefore + 1) << "a second landing while broken does nothing";

    for (int frame = 0; frame < 24; ++frame) { // 1.48 s after the first landing
        world.RunFrame(0.02);
    }
    EXPECT_TRUE(breakable.IsBroken());
    world.RunFrame(0.02);
    world.RunFrame(0.02);
    EXPECT_FALSE(breakable.IsBroken());
    EXPECT_EQ(platform.Owner().Layer(), kNormalLayer);
    EXPECT_TRUE(breakable.sp->IsEnabled());
    EXPECT_EQ(InUse("p-vfx"), effectsBefore + 2) << "the return shows the effect again";
}

TEST_F(PlatformTest, AMoverTurnsAtTheCornersOnlyWhileItMoves) {
    Platform& platform = SpawnPlatform("p-big");
    HozMovingController& mover = *platform.hozMovingCtr;
    eng::GameObject& left = world.CreateObject("left");
    left.SetTag("LeftCorner");
    eng::GameObject& right = world.CreateObject("right");
    right.SetTag("RightCorner");
    world.RunFrame(0.02); // components take part in physics steps once started

    ASSERT_FALSE(mover.CanMove());
    // The starting side is rolled, so the test reads it and picks the corner that would turn this
    // mover if it were moving.
    const bool rolledLeft = mover.CanMoveLeft();
    EXPECT_NE(mover.CanMoveLeft(), mover.CanMoveRight());
    mover.TurnAt(rolledLeft ? left : right);
    EXPECT_EQ(mover.CanMoveLeft(), rolledLeft) << "a still mover ignores the corners";

    mover.SetCanMove(true);
    mover.TurnAt(left);
    EXPECT_TRUE(mover.CanMoveRight());
    EXPECT_FALSE(mover.CanMoveLeft());
    world.RunFrame(0.05);
    // The sign of the speed gives the direction, positive to the right and negative to the left,
    // and is read after a frame has passed since the turn.
    EXPECT_FLOAT_EQ(mover.CurSpeed(), mover.moveSpeed);
    mover.TurnAt(right);
    mover.TurnAt(platform.Owner()); // untagged for corners: no change
    world.RunFrame(0.05);
    EXPECT_TRUE(mover.CanMoveLeft());
    EXPECT_FLOAT_EQ(mover.CurSpeed(), -mover.moveSpeed);
}

} // namespace
} // namespace Torvik::Aeloria::test
