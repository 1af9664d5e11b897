/*
 * Checks how enemies and coins pay out and go back to their pools, how an enemy faces, and how
 * AutoDestroy counts down. The enemy and coin tests take pooled objects from the shared fixture,
 * act on them directly, and read the result from the run's counters and the number of effects in
 * use. The AutoDestroy tests need only a bare world, whose clock they move in 0.02 s frames.
 */
#include "WorldFixture.h"

#include "game/world/AutoDestroy.h"

#include <set>

namespace Torvik::Aeloria::test {
namespace {

class EnemyTest : public WorldFixture {
protected:
    Enemy& SpawnEnemy() {
        eng::GameObject* object = pools->Spawn(Cistern::PoolerTarget::NONE, "p-walker", {1.0f, 2.0f});
        EXPECT_NE(object, nullptr);
        return *object->GetComponent<Enemy>();
    }
};

TEST_F(EnemyTest, DefeatScoresTheBonusTimesTheLevelAndGoesBackToItsPool) {
    // The level id counts from 0, so id 1 doubles the bonus: a base of 10 to 19 gives the even
    // scores 20 to 38.
    gameData->curLevelId = 1;
    std::set<int> scores;
    // Ten different scores are possible, and with an even draw 200 defeats make it all but certain
    // that each turns up, as the check on the set's size needs.
    for (int i = 0; i < 200; ++i) {
        Enemy& enemy = SpawnEnemy();
        eng::GameObject& holder = world.CreateObject("spawn point");
        // Parented on purpose: going back to the pool must also detach the enemy, or it would stay
        // tied to a holder it has left.
        enemy.GetTransform().SetParent(&holder.GetTransform(), true);
        const int before = run.score;
        enemy.Die();
        const int gained = run.score - before;
        EXPECT_TRUE(gained >= 20 && gained <= 38 && gained % 2 == 0) << gained;
        scores.insert(gained);
        EXPECT_FALSE(enemy.Owner().ActiveSelf());
        EXPECT_EQ(enemy.GetTransform().Parent(), nullptr);
    }
    EXPECT_EQ(scores.size(), 10u);
    EXPECT_EQ(run.kills, 200);
    EXPECT_GE(InUse("p-vfx"), 1);
}

TEST_F(EnemyTest, DefeatAfterThePlayerDiedChangesNothing) {
    Enemy& enemy = SpawnEnemy();
    run.playerDead = true;
    enemy.Die();
    EXPECT_EQ(run.score, 0);
    EXPECT_EQ(run.kills, 0);
    EXPECT_EQ(InUse("p-vfx"), 0);
    EXPECT_TRUE(enemy.Owner().ActiveSelf());
}

TEST_F(EnemyTest, FacesItsHeadingByTheSignOfItsHorizontalScale) {
    Enemy& enemy = SpawnEnemy();
    HozMovingController& mover = *enemy.hozMovingCtr;
    eng::GameObject& left = world.CreateObject("left");
    left.SetTag("LeftCorner");
    eng::GameObject& right = world.CreateObject("right");
    right.SetTag("RightCorner");
    eng::Transform& transform = enemy.GetTransform();

    mover.TurnAt(right); // now heading left
    // A known positive scale to start from, so that the sign after the next frame comes from the
    // heading alone.
    transform.SetLocalScale({1.0f, 1.0f});
    world.RunFrame(0.02);
    EXPECT_EQ(transform.LocalScale(), (eng::Vec2{-1.0f, 1.0f}));
    // A second frame on the same heading tells setting the sign from flipping it: multiplying by
    // -1 each frame would give 1 again.
    world.RunFrame(0.02);
    EXPECT_EQ(transform.LocalScale(), (eng::Vec2{-1.0f, 1.0f})) << "stays flipped";
    mover.TurnAt(left);
    world.RunFrame(0.02);
    EXPECT_EQ(transform.LocalScale(), (eng::Vec2{1.0f, 1.0f}));
}

TEST_F(EnemyTest, ACoinIsWorthTheLevelItFirstRanOnAndKeepsItWhenReused) {
    gameData->curLevelId = 2;
    eng::GameObject* object = pools->Spawn(Cistern::PoolerTarget::NONE, "p-coin");
    Coin& coin = *object->GetComponent<Coin>();
    // The coin takes its worth in its first frame: level id 2 gives 3.
    world.RunFrame(0.02);
    EXPECT_EQ(coin.Bonus(), 3);
    coin.Trigger();
    EXPECT_EQ(run.coins, 3);
    EXPECT_FALSE(object->ActiveSelf());
    EXPECT_EQ(InUse("p-vfx"), 1);

    // Level id 0 would make the coin worth 1 and the total 4; a total of 6 shows that the 3 was
    // kept.
    gameData->curLevelId = 0;
    EXPECT_EQ(pools->Spawn(Cistern::PoolerTarget::NONE, "p-coin"), object) << "oldest free first";
    world.RunFrame(0.02);
    coin.Trigger();
    EXPECT_EQ(run.coins, 6) << "a reused coin keeps its first value";
}

TEST_F(EnemyTest, ACoinWithoutAPlayerIsWorthNothing) {
    run.hasPlayer = false;
    Coin& coin = *pools->Spawn(Cistern::PoolerTarget::NONE, "p-coin")->GetComponent<Coin>();
    world.RunFrame(0.02);
    coin.Trigger();
    EXPECT_EQ(run.coins, 0);
}

TEST(AutoDestroy, AHandedOutAgainEffectStartsAFreshCount) {
    eng::World world;
    eng::GameObject& effect = world.CreateObject("vfx");
    AutoDestroy& countdown = effect.AddComponent<AutoDestroy>();
    countdown.disableOnly = true;
    countdown.delay = 1.0f;
    effect.SetActive(false);
    effect.SetActive(true); // enabled with the settings above

    for (int frame = 0; frame < 25; ++frame) { // 0.5 s
        world.RunFrame(0.02);
    }
    // Half the delay is used up here. Were the count to go on, the 0.9 s below would bring it to
    // 1.4 s and disable the effect too early.
    effect.SetActive(false);
    effect.SetActive(true);
    for (int frame = 0; frame < 45; ++frame) { // 0.9 s into the fresh count
        world.RunFrame(0.02);
    }
    EXPECT_TRUE(effect.ActiveSelf()) << "the first count was dropped";
    // Six more frames make 51, or 1.02 s, just past the delay of 1 s.
    for (int frame = 0; frame < 6; ++frame) {
        world.RunFrame(0.02);
    }
    EXPECT_FALSE(effect.ActiveSelf());
    EXPECT_FALSE(effect.IsDestroying());
}

TEST(AutoDestroy, WithoutDisableOnlyItDestroysAndWithOverrideItWaitsForItsTrigger) {
    eng::World world;
    eng::GameObject& doomed = world.CreateObject("doomed");
    // The object is gone by the time of the check, so it is asked about through a Ref and not
    // through the plain reference.
    eng::Ref<eng::GameObject> doomedRef(doomed);
    world.Build([&] {
        AutoDestroy& countdown = doomed.AddComponent<AutoDestroy>();
        countdown.disableOnly = false;
        countdown.delay = 0.1f;
    });
    eng::GameObject& waiting = world.CreateObject("waiting");
    AutoDestroy* manual = nullptr;
    world.Build([&] {
        manual = &waiting.AddComponent<AutoDestroy>();
        manual->isOverride = true;
        manual->delay = 0.1f;
    });
    // 0.2 s, twice the delay: enough for the first object to go, and for the second to show that
    // its count has not begun.
    for (int frame = 0; frame < 10; ++frame) {
        world.RunFrame(0.02);
    }
    EXPECT_FALSE(doomedRef.IsAlive());
    EXPECT_TRUE(waiting.ActiveSelf());
    manual->DestroyTrigger();
    for (int frame = 0; frame < 10; ++frame) {
        world.RunFrame(0.02);
    }
    EXPECT_FALSE(waiting.ActiveSelf());
}

} // namespace
} // namespace Torvik::Aeloria::test
