#include "game/player/RunScene.h"

#include "engine/anim/Animator.h"
#include "game/player/Bouncer.h"
#include "game/player/Rocket.h"

namespace Torvik::Aeloria::test {
namespace {

constexpr float kRocketTime = 1.0f;
constexpr float kRocketPush = 12.0f;

/// A run in play whose player has made its first bounce and is rising.
class Skills : public RunScene {
protected:
    void SetUp() override {
        StartPlaying();
        ASSERT_TRUE(StepUntil([&] { return !Events("landing").empty(); }));
    }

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
            rocket->col2D = object.GetComponent<eng::BoxCollider2D>();
        });
        return *rocket;
    }
    /// A rocket just above the rising player, so it picks it up at once.
    Rocket& RocketAhead(const std::string& id) {
        return PlaceRocket(id, PlayerPosition() + eng::Vec2{0.0f, 1.0f});
    }

    int SkillEnds() const { return static_cast<int>(Events("skill_end").size()); }
};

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
    Step();
    EXPECT_EQ(ThePlayer().AnimState(), "Jump") << "the skill's animation";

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
        if (rocket.IsTriggered()) {
            EXPECT_FLOAT_EQ(Body().Velocity().y, kRocketPush);
        }
    }
    EXPECT_NEAR(pushedFrames, kRocketTime / eng::Time::kFixedDeltaTime, 1.0);
    EXPECT_EQ(run->Score(), 2 * kPlatformBonus) << "credited at the end, not before";
    EXPECT_EQ(Line().Score(), 0);
    EXPECT_EQ(gui->ScoreAnimText(), "+004");
    EXPECT_FALSE(rocket.Owner().ActiveSelf()) << "back to its pool";
    EXPECT_EQ(rocket.GetTransform().Parent(), nullptr);
    EXPECT_TRUE(rocket.col2D->IsEnabled()) << "ready for its next use";
    EXPECT_FALSE(ThePlayer().rocketSp->ActiveSelf());
    EXPECT_TRUE(ThePlayer().SkillActivedIds().empty());
    EXPECT_TRUE(Feet().IsColliderOn());
    EXPECT_TRUE(gui->IsScoreAnimShown());
    Step(26);
    EXPECT_FALSE(gui->IsScoreAnimShown()) << "the pop hides half a second after the end";
}

TEST_F(Skills, ARocketWhoseIdIsActiveIsIgnoredAndAnotherIdFliesAlongside) {
    Rocket& first = RocketAhead("rocket");
    Rocket& twin = PlaceRocket("rocket", first.GetTransform().Position() + eng::Vec2{0.0f, 2.0f});
    Rocket& other = PlaceRocket("turbo", first.GetTransform().Position() + eng::Vec2{0.0f, 0.2f});
    ASSERT_TRUE(StepUntil([&] { return first.IsTriggered() && other.IsTriggered(); }, 20));
    Step(10);
    EXPECT_FALSE(twin.IsTriggered());
    EXPECT_TRUE(twin.Owner().ActiveSelf());
    EXPECT_EQ(ThePlayer().SkillActivedIds().size(), 2u);

    // Both end together; the player jumps again only on its next landing after that.
    ASSERT_TRUE(StepUntil([&] { return SkillEnds() == 2; }, 100));
    const std::size_t landings = Events("landing").size();
    ASSERT_TRUE(StepUntil([&] { return Events("landing").size() > landings; }, 400));
    EXPECT_EQ(ThePlayer().State(), PlayerState::Jump);
}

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
    EXPECT_TRUE(bouncer->Owner().ActiveSelf());
    EXPECT_TRUE(ThePlayer().SkillActivedIds().empty());

    // A stomp of the bouncer ignores the active-skill list: falling onto it again launches again.
    Throw(spring + eng::Vec2{0.0f, 1.5f}, {0.0f, -5.0f});
    ASSERT_TRUE(StepUntil([&] { return bouncer->IsTriggered(); }, 30));
}

TEST_F(Skills, ABouncerRecycledInFlightEndsTheFlightAndCreditsItsPoints) {
    Bouncer* bouncer = nullptr;
    world.Build([&] {
        bouncer = &PlaceThing("Bouncer", "Bouncer", GameLayers::kItem, {2.5f, 0.0f}).AddComponent<Bouncer>();
        bouncer->id = "bouncer";
        bouncer->triggerTime = 5.0f;
        bouncer->pushForce = 15.0f;
    });
    PlacePlatform({-3.0f, 3.0f}, 10);
    Throw({2.5f, 1.5f}, {0.0f, -5.0f});
    ASSERT_TRUE(StepUntil([&] { return Line().Score() > 0; }, 60));
    bouncer->Owner().SetActive(false);
    EXPECT_EQ(run->Score(), kPlatformBonus);
    EXPECT_TRUE(ThePlayer().SkillActivedIds().empty());
    EXPECT_EQ(SkillEnds(), 1);
}

} // namespace
} // namespace Torvik::Aeloria::test
