/*
 * Tests the items that carry the player upward for a set time, a rocket and a bouncer, inside a
 * real run. The fixture starts play and steps to the first landing; a test then places its items,
 * steps until one triggers, and reads the player, the scores and the event trace while the flight
 * runs and after it ends. Points for platforms passed in flight gather on the line and reach the
 * run's score only when the skill ends. The event trace keeps growing within a test, so later
 * checks compare counts with an earlier count. The parameterised flights repeat the spring launch
 * with frames of other lengths than the physics step.
 */
#include "game/player/RunScene.h"

#include "engine/anim/Animator.h"
#include "game/player/Bouncer.h"
#include "game/player/Rocket.h"

namespace Torvik::Aeloria::test {
namespace {

// At a physics step of 0.02 s this is about 50 pushed steps, and at 12 units a second the flight
// climbs about 12 units, which decides how high test platforms may lie and still be passed.
constexpr float kRocketTime = 1.0f;
constexpr float kRocketPush = 12.0f;

/// A run in play whose player has made its first bounce and is rising.
class Skills : public RunScene {
protected:
    void SetUp() override {
        StartPlaying();
        // A fatal failure here makes GoogleTest skip the test body, so tests can rely on the
        // bounce having happened.
        ASSERT_TRUE(StepUntil([&] { return !Events("landing").empty(); }));
    }

    // The callback sets the local pointer, so Build has to run it before returning. The world owns
    // the rocket; the reference is good only while its object exists.
    Rocket& PlaceRocket(const std::string& id, eng::Vec2 position) {
        Rocket* rocket = nullptr;
        world.Build([&] {
            eng::GameObject& object = PlaceThing("Rocket " + id, "Rocket", GameLayers::kItem, position);
            rocket = &object.AddComponent<Rocket>();
            rocket->id = id;
            rocket->triggerTime = kRocketTime;
            rocket->pushForce = kRocketPush;
            rocket->skillAnim = PlayerState::Jump;
            rocket->destroyVfx = "vfx";
            // Tests read this collider directly to see whether the rocket can be picked up, so it
            // must be the one PlaceThing gave the object.
            rocket->col2D = object.GetComponent<eng::BoxCollider2D>();
        });
        return *rocket;
    }
    /// A rocket just above the rising player, so it picks it up at once.
    Rocket& RocketAhead(const std::string& id) {
        return PlaceRocket(id, PlayerPosition() + eng::Vec2{0.0f, 1.0f});
    }

    // Counts the flights that have ended since the test began; the cast lets it be compared with
    // plain int literals.
    int SkillEnds() const { return static_cast<int>(Events("skill_end").size()); }
};

// Follows one rocket from pickup to return. The platforms lie 4 and 7 units up, well within a
// climb of about 12, so both are counted: 2 + 2 points give the "+004" checked below.
TEST_F(Skills, ARocketFliesThePlayerUpSweepsThePlatformsAndCreditsThemAtItsEnd) {
    const float startY = PlayerPosition().y;
    // Off to the side of the flight: the line counts them wherever they lie across the view.
    PlacePlatform({3.0f, startY + 4.0f}, 10);
    PlacePlatform({-3.0f, startY + 7.0f}, 11);
    Rocket& rocket = RocketAhead("rocket");
    ASSERT_TRUE(StepUntil([&] { return rocket.IsTriggered(); }, 20));
    EXPECT_EQ(ThePlayer().State(), PlayerState::InSkill);
    EXPECT_EQ(rocket.GetTransform().Parent(), &ThePlayer().GetTransform()) << "rides on the player";
    EXPECT_FALSE(rocket.col2D->IsEnabled());
    EXPECT_TRUE(ThePlayer().rocketSp->ActiveSelf());
    // The animation state is read one step after the pickup, while the player's own state has
    // already changed in the pickup step.
    Step();
    EXPECT_EQ(ThePlayer().AnimState(), "Jump") << "the skill's animation";

    // Starts at 1 because the step above was already pushed. The limit of 100 ends the loop if the
    // skill never does.
    int pushedFrames = 1;
    while (rocket.IsTriggered() && pushedFrames < 100) {
        if (pushedFrames == 10) {
            // A landing's bounce while a skill carries the player is refused.
            ThePlayer().BackToIdle();
            ThePlayer().Jump();
            EXPECT_EQ(ThePlayer().State(), PlayerState::Idle);
        }
        Step();
        ++pushedFrames;
        // The step that ends the skill is left out, since the push no longer holds the speed from
        // then on. The check also runs after the forced idle, which shows that the idle state does
        // not stop the flight.
        if (rocket.IsTriggered()) {
            EXPECT_FLOAT_EQ(Body().Velocity().y, kRocketPush);
        }
    }
    // 1.0 s / 0.02 s gives 50 steps; one step of slack covers which step counts as the first and
    // which as the last.
    EXPECT_NEAR(pushedFrames, kRocketTime / eng::Time::kFixedDeltaTime, 1.0);
    EXPECT_EQ(run->Score(), 2 * kPlatformBonus) << "credited at the end, not before";
    // The points move from the line to the run, so a later skill starts from zero and cannot
    // credit them twice.
    EXPECT_EQ(Line().Score(), 0);
    EXPECT_EQ(gui->ScoreAnimText(), "+004");
    EXPECT_FALSE(rocket.Owner().ActiveSelf()) << "back to its pool";
    EXPECT_EQ(rocket.GetTransform().Parent(), nullptr);
    EXPECT_TRUE(rocket.col2D->IsEnabled()) << "ready for its next use";
    EXPECT_FALSE(ThePlayer().rocketSp->ActiveSelf());
    EXPECT_TRUE(ThePlayer().SkillActivedIds().empty());
    EXPECT_TRUE(Feet().IsColliderOn());
    EXPECT_TRUE(gui->IsScoreAnimShown());
    // 26 steps of 0.02 s make 0.52 s, just past the half second.
    Step(26);
    EXPECT_FALSE(gui->IsScoreAnimShown()) << "the pop hides half a second after the end";
}

// An active skill is known by its id, not by its object. The twin shares the first rocket's id and
// must be left lying, while the third has its own id and joins the flight.
TEST_F(Skills, ARocketWhoseIdIsActiveIsIgnoredAndAnotherIdFliesAlongside) {
    Rocket& first = RocketAhead("rocket");
    Rocket& twin = PlaceRocket("rocket", first.GetTransform().Position() + eng::Vec2{0.0f, 2.0f});
    Rocket& other = PlaceRocket("turbo", first.GetTransform().Position() + eng::Vec2{0.0f, 0.2f});
    ASSERT_TRUE(StepUntil([&] { return first.IsTriggered() && other.IsTriggered(); }, 20));
    // Ten steps at 12 units a second carry the player about 2.4 units, far enough to meet the twin
    // 2 units above the first rocket.
    Step(10);
    EXPECT_FALSE(twin.IsTriggered());
    EXPECT_TRUE(twin.Owner().ActiveSelf());
    EXPECT_EQ(ThePlayer().SkillActivedIds().size(), 2u);

    // Both end together; the player jumps again only on its next landing after that.
    ASSERT_TRUE(StepUntil([&] { return SkillEnds() == 2; }, 100));
    // Taken after both flights end, so only a landing that follows them satisfies the wait.
    const std::size_t landings = Events("landing").size();
    ASSERT_TRUE(StepUntil([&] { return Events("landing").size() > landings; }, 400));
    EXPECT_EQ(ThePlayer().State(), PlayerState::Jump);
}

// Waits until the line holds points that are not yet credited, then kills the player. The 100
// steps are twice the rocket's time, so a timer still running would have ended the skill and paid
// out.
TEST_F(Skills, DeathDuringAFlightFreezesTheSkillAndItsPointsAreNeverCredited) {
    PlacePlatform({3.0f, PlayerPosition().y + 2.0f}, 10);
    Rocket& rocket = RocketAhead("rocket");
    ASSERT_TRUE(StepUntil([&] { return Line().Score() > 0; }, 40));
    const float frozenAt = rocket.CurTime();
    ThePlayer().Die();
    Step(100);
    EXPECT_TRUE(rocket.IsTriggered());
    EXPECT_FLOAT_EQ(rocket.CurTime(), frozenAt);
    EXPECT_EQ(SkillEnds(), 0);
    EXPECT_EQ(run->Score(), 0);
    EXPECT_EQ(gui->ScoreAnimText(), "+002") << "the pop stays as it was";
}

// The player is dropped from 1.5 units above the spring. At 15 units a second for 0.5 s it rises
// about 7.5 units, past the platform 4 units up, which gives the single bonus checked at the end.
TEST_F(Skills, ABouncerLaunchesTheFallingPlayerAndStaysToLaunchAgain) {
    const eng::Vec2 spring{2.5f, 0.0f};
    Bouncer* bouncer = nullptr;
    eng::Animator* springAnim = nullptr;
    world.Build([&] {
        eng::GameObject& object = PlaceThing("Bouncer", "Bouncer", GameLayers::kItem, spring);
        bouncer = &object.AddComponent<Bouncer>();
        bouncer->id = "bouncer";
        bouncer->triggerTime = 0.5f;
        bouncer->pushForce = 15.0f;
        springAnim = &object.AddComponent<eng::Animator>();
        for (const char* state : {"Idle", "Push"}) {
            eng::AnimationClip clip;
            clip.name = state;
            clip.duration = 0.3f;
            springAnim->AddState(clip);
        }
        // The trigger and the state it leads to share a name; reading the current state back shows
        // that the bouncer fired it.
        springAnim->AddTrigger("Push", "Push");
        bouncer->anim = springAnim;
    });
    PlacePlatform({-3.0f, spring.y + 4.0f}, 10);
    Throw(spring + eng::Vec2{0.0f, 1.5f}, {0.0f, -5.0f});
    ASSERT_TRUE(StepUntil([&] { return bouncer->IsTriggered(); }, 30));
    EXPECT_EQ(springAnim->CurrentStateName(), "Push");
    EXPECT_TRUE(ThePlayer().IsSkillActived());
    Step();
    EXPECT_FLOAT_EQ(Body().Velocity().y, 15.0f);

    ASSERT_TRUE(StepUntil([&] { return SkillEnds() == 1; }, 40));
    EXPECT_EQ(run->Score(), kPlatformBonus);
    EXPECT_EQ(Line().Score(), 0);
    // Unlike the rocket, the bouncer is not returned to a pool after its flight, which the second
    // drop relies on.
    EXPECT_TRUE(bouncer->Owner().ActiveSelf());
    EXPECT_TRUE(ThePlayer().SkillActivedIds().empty());

    // A stomp of the bouncer ignores the active-skill list: falling onto it again launches again.
    Throw(spring + eng::Vec2{0.0f, 1.5f}, {0.0f, -5.0f});
    ASSERT_TRUE(StepUntil([&] { return bouncer->IsTriggered(); }, 30));
}

// Both bouncers carry the same id, so one that never launched could wrongly remove the id, or
// restore the feet, on behalf of the one in flight.
TEST_F(Skills, AnIdleBouncerRecycledWhileAnotherFliesLeavesThatFlightBe) {
    Bouncer* flying = nullptr;
    Bouncer* idle = nullptr;
    world.Build([&] {
        for (Bouncer** bouncer : {&flying, &idle}) {
            // The loop walks the addresses of the two local pointers, so this comparison tells
            // which one is being filled: the flying one goes right, the idle one left, out of the
            // player's way.
            const float x = bouncer == &flying ? 2.5f : -2.5f;
            *bouncer =
                &PlaceThing("Bouncer", "Bouncer", GameLayers::kItem, {x, 0.0f}).AddComponent<Bouncer>();
            (*bouncer)->id = "bouncer";
            (*bouncer)->triggerTime = 1.0f;
            (*bouncer)->pushForce = 15.0f;
        }
    });
    Throw({2.5f, 1.5f}, {0.0f, -5.0f});
    ASSERT_TRUE(StepUntil([&] { return flying->IsTriggered(); }, 30));
    Step();
    // Puts the feet in a known state first, so that finding them on afterwards can only come from
    // recycling the idle bouncer.
    Feet().DisableCol();
    idle->Owner().SetActive(false);
    EXPECT_EQ(ThePlayer().SkillActivedIds(), std::vector<std::string>{"bouncer"});
    EXPECT_FALSE(Feet().IsColliderOn()) << "switched on mid-flight it would meet platforms from below";
}

/// How often frames come, and whether the spring's platform is recycled under the flight.
struct FlightCase {
    const char* name;
    double frameSeconds;
    bool recycled;
    /// How high above the spring the falling player starts, units.
    float dropFrom = 1.5f;
};

class SkillFlights : public Skills, public ::testing::WithParamInterface<FlightCase> {
protected:
    // Runs one frame of the case's length, which may hold no physics step, one or several, where
    // the other tests advance in steps.
    void Frame() { world.RunFrame(GetParam().frameSeconds); }
};

// Frames of 1/30 s run two physics steps now and then, frames of 0.04 s always do: dropped from
// 1.6 units, the falling player's probe meets the spring in both steps of one frame. Frames of
// 1/144 s often run no step at all.
TEST_P(SkillFlights, ASpringFlightLastsItsTimeOnceAndLeavesNoIdBehind) {
    constexpr float kFlightTime = 1.0f;
    constexpr float kPush = 15.0f;
    Platform& base = PlacePlatform({2.5f, -0.5f}, 10);
    Bouncer* spring = nullptr;
    world.Build([&] {
        eng::GameObject& object = PlaceThing("Bouncer", "Bouncer", GameLayers::kItem, {2.5f, 0.0f});
        // The spring hangs under the platform, so recycling the platform reaches a spring that is
        // still carrying the player.
        object.GetTransform().SetParent(&base.GetTransform(), true);
        base.spawnPoint = &base.Owner();
        spring = &object.AddComponent<Bouncer>();
        spring->id = "bouncer";
        spring->triggerTime = kFlightTime;
        spring->pushForce = kPush;
    });
    PlacePlatform({-3.0f, 3.0f}, 11);
    Throw({2.5f, GetParam().dropFrom}, {0.0f, -5.0f});
    double start = 0.0;
    for (int i = 0; i < 200 && !spring->IsTriggered(); ++i) {
        // Overwritten before each frame, so it ends up as the time at which the triggering frame
        // began.
        start = world.GetTime().time;
        Frame();
    }
    ASSERT_TRUE(spring->IsTriggered());
    EXPECT_EQ(ThePlayer().SkillActivedIds().size(), 1u) << "one flight, one id";

    int frames = 0;
    while (spring->IsTriggered() && frames < 1000) {
        // Ten frames are about 0.33 s at 30 Hz and 0.07 s at 144 Hz, so the recycling falls inside
        // the 1 s flight in each case.
        if (GetParam().recycled && frames == 10) {
            // As the dead zone does with a platform the climb has left below the view.
            base.Clear();
            base.Owner().SetActive(false);
        }
        Frame();
        ++frames;
        if (spring->IsTriggered()) {
            ASSERT_FLOAT_EQ(Body().Velocity().y, kPush) << "frame " << frames;
        }
    }
    const double lasted = world.GetTime().time - start;
    // The flight is seen to end only at a frame's edge, so the measured time may be off by up to
    // one frame; the small extra absorbs rounding.
    EXPECT_NEAR(lasted, kFlightTime, GetParam().frameSeconds + 1e-4);
    // Catches a spring met twice in one frame, or recycled in flight, that ends its skill a second
    // time.
    EXPECT_EQ(SkillEnds(), 1);
    EXPECT_TRUE(ThePlayer().SkillActivedIds().empty());
    EXPECT_EQ(run->Score(), kPlatformBonus) << "the platform passed on the way";

    // No id left behind: the next landing bounces again.
    PlacePlatform({2.5f, PlayerPosition().y - 3.0f}, 12);
    const std::size_t landings = Events("landing").size();
    // Counts frames, not seconds: 2000 frames are still about 14 s at 144 Hz, enough for the fall.
    for (int i = 0; i < 2000 && Events("landing").size() == landings; ++i) {
        Frame();
    }
    ASSERT_GT(Events("landing").size(), landings);
    // An id left in the list would keep the player marked as carried, and its jump on landing
    // would be refused.
    EXPECT_FALSE(ThePlayer().IsSkillActived());
    EXPECT_EQ(ThePlayer().State(), PlayerState::Jump);
}

// Only the first case sets its own drop height; the others use the default of 1.5. The names
// become part of the test names, so they must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(FrameRates, SkillFlights,
                         ::testing::Values(FlightCase{"TwoStepsEachFrame", 0.04, false, 1.6f},
                                           FlightCase{"At30Hz", 1.0 / 30.0, false},
                                           FlightCase{"At60Hz", 1.0 / 60.0, false},
                                           FlightCase{"At144Hz", 1.0 / 144.0, false},
                                           FlightCase{"At30HzRecycled", 1.0 / 30.0, true},
                                           FlightCase{"At60HzRecycled", 1.0 / 60.0, true},
                                           FlightCase{"At144HzRecycled", 1.0 / 144.0, true}),
                         [](const ::testing::TestParamInfo<FlightCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace Torvik::Aeloria::test
