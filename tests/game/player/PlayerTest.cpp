/*
 * Plays out the character's deaths, stomps and steering in a live run on real physics. The common
 * fixture starts play and waits for the first landing; a test then places obstacles or sets the
 * controls, throws the player to a known position and speed, steps the world and reads back
 * velocity, state, score and traced events. The table tests go through their rows in one run, so
 * settings from a row stay until a later row overwrites them. Steering input comes from the
 * on-screen pad, injected keys, injected tilt and the assist's nudge.
 */
#include "game/player/RunScene.h"

#include "game/TiltSteering.h"
#include "game/player/DeadZone.h"
#include "game/player/SteeringNudge.h"
#include "game/world/Enemy.h"

namespace Torvik::Aeloria::test {
namespace {

constexpr int kOneSecond = 50;

/// A run in play whose player has made its first bounce and is rising.
class PlayerInPlay : public RunScene {
protected:
    // The landing event marks the first bounce; stopping there gives the tests the same start,
    // with the player already past its set-up and moving up.
    void SetUp() override {
        StartPlaying();
        ASSERT_TRUE(StepUntil([&] { return !Events("landing").empty(); }));
    }
    /// Drops the player from 1.5 units above `target` at 5 units per second.
    void DropOnto(eng::Vec2 target) { Throw(target + eng::Vec2{0.0f, 1.5f}, {0.0f, -5.0f}); }
};

enum class Fatal { TouchedEnemy, Trap, UnstompableEnemy, DeadZone };

class PlayerDeath : public PlayerInPlay, public ::testing::WithParamInterface<Fatal> {};

TEST_P(PlayerDeath, EndsTheRunOnce) {
    const eng::Vec2 spot{2.5f, 0.0f};
    switch (GetParam()) {
    case Fatal::TouchedEnemy:
        // Tagged as an enemy but not one: the probe ignores it, the body's touch kills.
        PlaceThing("Spikes", "Enemy", GameLayers::kEnemy, spot);
        DropOnto(spot);
        break;
    case Fatal::Trap:
        PlaceThing("Trap", "Trap", GameLayers::kItem, spot);
        DropOnto(spot);
        break;
    case Fatal::UnstompableEnemy:
        // A real Enemy this time, but of type None; the walker further down has type Moving and is
        // defeated by the same drop.
        PlaceThing("Rock", "Enemy", GameLayers::kEnemy, spot).AddComponent<Enemy>().type =
            GameObjectType::None;
        DropOnto(spot);
        break;
    case Fatal::DeadZone:
        // The zone is 12 high around y = -3, so it reaches from -9 to 3. The player is put at -8,
        // still inside, and falls out through the lower edge at 5 units per second.
        PlaceThing("DeadZone", "Untagged", GameLayers::kCameraZone, {0.0f, -3.0f}, {9.0f, 12.0f})
            .AddComponent<DeadZone>();
        Step();
        Throw({2.5f, -8.0f}, {0.0f, -5.0f});
        break;
    }
    ASSERT_TRUE(StepUntil([&] { return ThePlayer().IsDead(); }, 100));
    EXPECT_EQ(ThePlayer().State(), PlayerState::Die);
    EXPECT_EQ(run->state, GameState::Gameover);
    EXPECT_EQ(GetParam() == Fatal::DeadZone, !ThePlayer().Owner().ActiveSelf());

    // Death is final: no more steering, landing collider, bounces or second ending.
    pad->SetCanMoveRight(true);
    ThePlayer().Jump();
    ThePlayer().Die();
    Step(kOneSecond + 1);
    EXPECT_FALSE(Feet().IsColliderOn());
    EXPECT_FLOAT_EQ(Body().Velocity().x, 0.0f);
    EXPECT_EQ(DialogsShown(), std::vector<std::string>{"show Gameover (5)"});
    ASSERT_EQ(Events("run_end").size(), 1u);
    EXPECT_EQ(Events("run_end")[0]["state"], "Gameover");
}

INSTANTIATE_TEST_SUITE_P(Causes, PlayerDeath,
                         ::testing::Values(Fatal::TouchedEnemy, Fatal::Trap, Fatal::UnstompableEnemy,
                                           Fatal::DeadZone),
                         [](const ::testing::TestParamInfo<Fatal>& info) -> std::string {
                             // GoogleTest builds the test names from this, so the results must be
                             // unique, non-empty and made of letters and digits.
                             switch (info.param) {
                             case Fatal::TouchedEnemy:
                                 return "TouchedEnemy";
                             case Fatal::Trap:
                                 return "Trap";
                             case Fatal::UnstompableEnemy:
                                 return "UnstompableEnemy";
                             case Fatal::DeadZone:
                                 return "DeadZone";
                             }
                             return "Unknown";
                         });

TEST_F(PlayerInPlay, RisingThroughAnEnemyOrATrapIsHarmless) {
    PlaceThing("Spikes", "Enemy", GameLayers::kEnemy, {2.5f, 0.0f});
    PlaceThing("Trap", "Trap", GameLayers::kItem, {2.5f, 0.0f});
    // The throw starts below the obstacles with an upward speed; ending above y = 1 proves that
    // the player went through them and did not stop short.
    Throw({2.5f, -2.0f}, {0.0f, 12.0f});
    Step(20);
    EXPECT_GT(PlayerPosition().y, 1.0f);
    EXPECT_FALSE(ThePlayer().IsDead());
}

TEST_F(PlayerInPlay, StompingAStompableEnemyDefeatsItAndTheFallGoesOn) {
    // Index 1 is the second level and doubles the bonus: 10 * 2 = 20 below. The range 10 to 11
    // leaves only 10 to draw, as the upper end is left out.
    data->curLevelId = 1;
    eng::GameObject& walker = PlaceThing("Walker", "Enemy", GameLayers::kEnemy, {2.5f, 0.0f});
    Enemy& enemy = walker.AddComponent<Enemy>();
    enemy.type = GameObjectType::Moving;
    enemy.minBonus = 10;
    enemy.maxBonus = 11;
    enemy.dieVfxPool = "vfx";
    DropOnto({2.5f, 0.0f});
    ASSERT_TRUE(StepUntil([&] { return !walker.ActiveSelf(); }, 50));
    EXPECT_EQ(run->Score(), 20) << "the bonus times the level multiplier";
    EXPECT_EQ(QuestAmount(kEnemyKillQuest), 1);
    EXPECT_LT(Body().Velocity().y, 0.0f) << "no bounce off a defeated enemy";
    Step(5);
    EXPECT_FALSE(ThePlayer().IsDead());
}

TEST_F(PlayerInPlay, StompingABreakableObstacleBreaksItAndBouncesWithoutScore) {
    Breakable* crate = nullptr;
    world.Build([&] {
        // On the enemy layer the stomp probe can find the crate; its mask holds only the enemy and
        // item layers, not the platform layer.
        crate = &PlaceThing("Crate", "Enemy", GameLayers::kEnemy, {2.5f, 0.0f}).AddComponent<Breakable>();
        crate->normalLayer = GameLayers::kEnemy;
        crate->invisiblelLayer = GameLayers::kBroken;
        crate->vfxPool = "vfx";
    });
    Breakable& breakable = *crate;
    DropOnto({2.5f, 0.0f});
    ASSERT_TRUE(StepUntil([&] { return breakable.IsBroken(); }, 50));
    // The probe bounces before the step, which then takes one step of gravity off.
    EXPECT_NEAR(Body().Velocity().y,
                PlayerTuning::kJumpForce -
                    PlayerTuning::kWorldGravity * PlayerTuning::kGravityScale * eng::Time::kFixedDeltaTime,
                1e-3f);
    EXPECT_EQ(ThePlayer().State(), PlayerState::Jump);
    EXPECT_FALSE(Feet().IsColliderOn());
    EXPECT_EQ(run->Score(), 0);
    EXPECT_FALSE(ThePlayer().IsDead());
}

TEST_F(PlayerInPlay, TouchSteeringMovesAtTheFixedSpeedAndLeftWinsWhenBothAreHeld) {
    struct Case {
        bool left;
        bool right;
        float speed;
    };
    const float v = PlayerTuning::kMoveSpeed;
    for (const Case c :
         {Case{false, false, 0.0f}, Case{true, false, -v}, Case{false, true, v}, Case{true, true, -v}}) {
        SCOPED_TRACE(std::to_string(c.left) + std::to_string(c.right));
        // The throw leaves a sideways speed of 1, so the case with nothing held proves that
        // steering sets the speed to 0 and does not merely leave it alone.
        Throw({0.0f, 0.0f}, {1.0f, 0.0f});
        pad->SetCanMoveLeft(c.left);
        pad->SetCanMoveRight(c.right);
        Step();
        EXPECT_FLOAT_EQ(Body().Velocity().x, c.speed);
    }
}

TEST_F(PlayerInPlay, TapAndOneSwitchSteeringKeepTheWayTheLastTapChoseWithNothingHeld) {
    /// A press and release of a side, a tap of the one switch, or nothing; then the speed.
    enum class Tap { None, Left, Right, Switch };
    struct Move {
        SteerStyle style;
        Tap tap;
        float speed; ///< in moveSpeeds
        const char* what;
    };
    // One run: the controller keeps every tap for every style, so the order matters.
    const Move moves[] = {
        {SteerStyle::HoldFree, Tap::None, 0.0f, "still until the first tap"},
        {SteerStyle::HoldFree, Tap::Right, 1.0f, "a side"},
        {SteerStyle::HoldFree, Tap::Right, 0.0f, "the same side again stops"},
        {SteerStyle::HoldFree, Tap::Left, -1.0f, "the other side"},
        {SteerStyle::HoldFree, Tap::Right, 1.0f, "and back"},
        {SteerStyle::HoldFree, Tap::Left, -1.0f, "and back again"},
        {SteerStyle::OneSwitch, Tap::None, 0.0f, "the switch is still until tapped"},
        {SteerStyle::OneSwitch, Tap::Left, 0.0f, "a side does not steer the switch"},
        {SteerStyle::OneSwitch, Tap::Switch, 1.0f, "the first tap goes right"},
        {SteerStyle::OneSwitch, Tap::Switch, -1.0f, "each tap turns"},
        {SteerStyle::OneSwitch, Tap::Switch, 1.0f, "and turns again"},
        {SteerStyle::HoldFree, Tap::Switch, 0.0f,
         "the switch does not steer a side (the left tap stopped it)"},
    };
    // The left tap in the OneSwitch rows shows how taps carry over: the sides stood at left, so
    // that tap stops them even though the switch style is active. The switch's own taps leave the
    // sides alone, and the last row, back in HoldFree, expects 0.
    for (const Move& step : moves) {
        SCOPED_TRACE(step.what);
        data->steerStyle = step.style;
        if (step.tap == Tap::Switch) {
            pad->Switch();
        } else if (step.tap != Tap::None) {
            // The release follows at once, before the next step, so whatever speed is seen comes
            // from the remembered tap and not from a held side.
            pad->PressSide(step.tap == Tap::Left, true);
            pad->PressSide(step.tap == Tap::Left, false);
        }
        Throw({0.0f, 0.0f}, {});
        Step(5);
        EXPECT_FLOAT_EQ(Body().Velocity().x, step.speed * PlayerTuning::kMoveSpeed)
            << "and it keeps going with nothing held";
    }
}

TEST_F(PlayerInPlay, PositionTiltHeadsForThePlaceTheLeanPicksAndSettlesThere) {
    data->controlType = MobileControlType::Rotate;
    data->steerStyle = SteerStyle::Position;
    // Half the view is 4.5 wide; the margin keeps the player off the edge, and `targetX` scales
    // what is left.
    const float limit = 4.5f - Player::kEdgeMargin;
    struct Case {
        float tilt;
        float neutral;
        float sensitivity;
        float targetX; ///< as a share of the limit
    };
    // The dead zone ends at a lean of 0.05 and the full lean is 0.5, so 0.275 gives (0.275 - 0.05)
    // / 0.45 = 0.5 of the limit. At sensitivity 2 the full lean shrinks to 0.25, and 0.15 gives
    // (0.15 - 0.05) / 0.2 = 0.5.
    const Case cases[] = {
        {0.03f, 0.0f, 1.0f, 0.0f},  // a tremor holds the middle
        {0.275f, 0.0f, 1.0f, 0.5f}, // halfway from the dead zone to the full lean
        {-0.275f, 0.0f, 1.0f, -0.5f}, {0.575f, 0.3f, 1.0f, 0.5f}, // from the calibrated neutral
        {0.15f, 0.0f, 2.0f, 0.5f},                                // a keener sensitivity needs half the lean
        {0.9f, 0.0f, 1.0f, 1.0f}, // past the full lean: the edge, never beyond
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.tilt) + " from " + std::to_string(c.neutral));
        data->tiltNeutral = c.neutral;
        data->tiltSensitivity = c.sensitivity;
        input.InjectAcceleration(c.tilt);
        // Starting on the other side of the middle, at half the target's distance, makes the
        // player cover real ground; with a target of 0.5 it begins at -0.25 of the limit.
        Throw({-c.targetX * limit * 0.5f, 0.0f}, {});
        Step(2 * kOneSecond);
        EXPECT_NEAR(PlayerPosition().x, c.targetX * limit, 0.02f);
        EXPECT_NEAR(Body().Velocity().x, 0.0f, 0.1f) << "it settles instead of swinging past";
    }
    // On the way it never goes faster than the tilt's cap.
    input.InjectAcceleration(-0.9f);
    // From the right limit the goal is the far left one, a distance large enough for the speed to
    // reach the cap in the first step.
    Throw({limit, 0.0f}, {});
    Step();
    EXPECT_FLOAT_EQ(Body().Velocity().x, -PlayerTuning::kMoveSpeed * TiltSteering::kSpeedCapFactor);
}

TEST_F(PlayerInPlay, TheAssistsNudgeBlendsUnderThePlayersSteeringAndNeverPastItsCap) {
    SteeringNudge& channel = world.AddService<SteeringNudge>();
    const float v = PlayerTuning::kMoveSpeed;
    const float cap = v * TiltSteering::kSpeedCapFactor;
    struct Case {
        const char* what;
        bool right;
        float nudge;
        float speed;
    };
    // Nudge and hand add up before the cap: v - 0.4v = 0.6v passes, while v + 0.8v = 1.8v is cut
    // to the cap.
    const Case cases[] = {
        {"nothing held: the nudge alone", false, -0.4f * v, -0.4f * v},
        {"held against the nudge: the hand wins", true, -0.4f * v, 0.6f * v},
        {"held with it, past the cap", true, 0.8f * v, cap},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        pad->SetCanMoveRight(c.right);
        channel.Feed(c.nudge);
        Throw({0.0f, 0.0f}, {});
        Step();
        EXPECT_FLOAT_EQ(Body().Velocity().x, c.speed);
    }
}

TEST_F(PlayerInPlay, TiltSteeringFollowsTheAccelerometerFromTheCalibratedNeutral) {
    data->controlType = MobileControlType::Rotate;
    struct Case {
        float tilt;
        float neutral;
        float sensitivity;
        float speed;
    };
    const float k = PlayerTuning::kRotCtrSpeed;
    const float cap = PlayerTuning::kMoveSpeed * TiltSteering::kSpeedCapFactor;
    // Speed is (tilt - neutral) * sensitivity * k, cut to the cap: (0.5 - 0.3) * 1 gives 0.2k, and
    // 0.25 * 2 gives 0.5k. Past the dead zone the whole lean counts, so 0.25 gives 0.25k and not
    // 0.2k. A sensitivity of 9 acts as 2.
    const Case cases[] = {
        {0.0f, 0.0f, 1.0f, 0.0f},       {0.03f, 0.0f, 1.0f, 0.0f}, // a hand's tremor, inside the dead zone
        {-0.05f, 0.0f, 1.0f, 0.0f},                                // the dead zone's edge still holds still
        {0.25f, 0.0f, 1.0f, 0.25f * k}, {-0.5f, 0.0f, 1.0f, -0.5f * k},
        {0.3f, 0.3f, 1.0f, 0.0f}, // held at the calibrated lean
        {0.5f, 0.3f, 1.0f, 0.2f * k},   {0.25f, 0.0f, 2.0f, 0.5f * k},
        {0.25f, 0.0f, 9.0f, 0.5f * k}, // a sensitivity past its range counts as the highest
        {2.0f, 0.0f, 1.0f, cap},        {-2.0f, 0.0f, 1.0f, -cap},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.tilt) + " from " + std::to_string(c.neutral));
        data->tiltNeutral = c.neutral;
        data->tiltSensitivity = c.sensitivity;
        input.InjectAcceleration(c.tilt);
        Throw({0.0f, 0.0f}, {});
        Step();
        EXPECT_NEAR(Body().Velocity().x, c.speed, 1e-4f);
    }
}

/// Steering hard towards one edge, then the other.
struct Steering {
    const char* name;
    MobileControlType control;
    float tilt; ///< towards the right edge, in g (tilt steering only)
};

class SteeringAtTheEdges : public PlayerInPlay, public ::testing::WithParamInterface<Steering> {
protected:
    // Sets pad and tilt together and leaves it to the control type which of them counts; `side` is
    // 1 for right and -1 for left.
    void Towards(float side) {
        data->controlType = GetParam().control;
        pad->SetCanMoveRight(side > 0.0f);
        pad->SetCanMoveLeft(side < 0.0f);
        input.InjectAcceleration(side * GetParam().tilt);
    }
};

TEST_P(SteeringAtTheEdges, TheCharacterStaysOneUnitInsideAfterEveryStepWhileTheClimbGoesOn) {
    const float limit = 4.5f - Player::kEdgeMargin;
    for (const float side : {1.0f, -1.0f}) {
        Towards(side);
        float widest = 0.0f;
        for (int i = 0; i < 60; ++i) {
            Step();
            widest = std::max(widest, std::abs(PlayerPosition().x));
        }
        EXPECT_LE(widest, limit + 1e-4f) << "side " << side;
        EXPECT_NEAR(PlayerPosition().x, side * limit, 1e-4f) << "resting on the margin";
        // Holding the player at the margin must touch only x; a changed y shows that the vertical
        // motion goes on.
        const float before = PlayerPosition().y;
        Step();
        EXPECT_NE(PlayerPosition().y, before);
    }
    // The reported limit is the bare half of the view, without the margin that the position is
    // held to.
    EXPECT_FLOAT_EQ(ThePlayer().MovingLimitX(), 4.5f);
}

INSTANTIATE_TEST_SUITE_P(Controls, SteeringAtTheEdges,
                         ::testing::Values(Steering{"Touch", MobileControlType::Touch, 0.0f},
                                           Steering{"StrongTilt", MobileControlType::Rotate, 2.0f}),
                         [](const ::testing::TestParamInfo<Steering>& info) {
                             return std::string(info.param.name);
                         });

// Uses RunScene itself and StartRun, because PlayerInPlay and StartPlaying would already have
// pressed play.
TEST_F(RunScene, SteeringWaitsForThePlayButton) {
    StartRun();
    pad->SetCanMoveLeft(true);
    const eng::Vec2 start = PlayerPosition();
    Step(10);
    EXPECT_EQ(PlayerPosition(), start);
    EXPECT_EQ(Body().Velocity(), eng::Vec2{});
}

TEST_F(PlayerInPlay, TheKeyboardOnDesktopAddsToTheOnScreenControlsInsteadOfReplacingThem) {
    config->config.isOnMobile = false;
    pad->SetCanMoveLeft(true);
    Step(3);
    EXPECT_TRUE(pad->CanMoveLeft()) << "frames without a key keep the on-screen control held";
    EXPECT_FLOAT_EQ(Body().Velocity().x, -PlayerTuning::kMoveSpeed);

    input.InjectKey(eng::Key::Right, true);
    Step();
    EXPECT_TRUE(pad->CanMoveRight());
    EXPECT_TRUE(pad->CanMoveLeft());
    // With both held left wins, so left has to be let go before the right key can show in the
    // speed.
    pad->SetCanMoveLeft(false);
    Step();
    EXPECT_FLOAT_EQ(Body().Velocity().x, PlayerTuning::kMoveSpeed);
    input.InjectKey(eng::Key::Right, false);
    Step();
    EXPECT_FALSE(pad->CanMoveRight()) << "a released key clears in the next frame";

    // On a phone the keyboard does not count.
    config->config.isOnMobile = true;
    input.InjectKey(eng::Key::Left, true);
    Step();
    EXPECT_FALSE(pad->CanMoveLeft());
}

TEST_F(PlayerInPlay, TheArrowKeysSteerADesktopWithTiltChosen) {
    data->controlType = MobileControlType::Rotate;
    config->config.isOnMobile = false;
    data->tiltNeutral = 0.0f;
    data->tiltSensitivity = 1.0f;
    const float v = PlayerTuning::kMoveSpeed;
    // The second argument, false, stands for a device without a sensor; the later calls leave it
    // out and bring the sensor back.
    input.InjectAcceleration(0.0f, false);
    input.InjectKey(eng::Key::Left, true);
    Step(2); // the keys are read after the frame's physics step
    EXPECT_FLOAT_EQ(Body().Velocity().x, -v) << "no sensor at all, as on most desktops";
    input.InjectKey(eng::Key::Left, false);
    input.InjectKey(eng::Key::Right, true);
    // A lean to the left against a right key makes the two disagree, so the sign of the speed
    // tells which one won.
    input.InjectAcceleration(-0.5f);
    Step(2);
    EXPECT_FLOAT_EQ(Body().Velocity().x, v) << "a held key wins over the tilt";
    input.InjectKey(eng::Key::Right, false);
    Step(2);
    EXPECT_NEAR(Body().Velocity().x, -0.5f * PlayerTuning::kRotCtrSpeed, 1e-4f) << "keys up: the tilt again";

    config->config.isOnMobile = true;
    // With a level tilt the only possible source of speed is the held key, so 0 proves that it is
    // ignored.
    input.InjectAcceleration(0.0f);
    input.InjectKey(eng::Key::Right, true);
    Step(2);
    EXPECT_FLOAT_EQ(Body().Velocity().x, 0.0f) << "a phone's keyboard does not steer";
}

} // namespace
} // namespace Torvik::Aeloria::test
