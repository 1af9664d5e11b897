/*
 * Steps an animator through known times and checks which picture, colour and state result. The
 * fixture puts a sprite and an animator on one object, with a looping clip and one that plays
 * once; the last test drives a UI image instead. Time moves only through World::RunFrame, in steps
 * of 0.1 s, so each expected picture can be worked out from elapsed time multiplied by the clip's
 * frame rate.
 */
#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UIImage.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

constexpr double kFrame = 0.1;

// Leaves the clip's duration and tint at their defaults, so its length follows from its pictures:
// 3 frames at 10 per second last 0.3 s.
AnimationClip Clip(const std::string& name, std::vector<std::string> frames, float rate, bool loop) {
    AnimationClip clip;
    clip.name = name;
    clip.frames = std::move(frames);
    clip.frameRate = rate;
    clip.loop = loop;
    return clip;
}

// The world owns the object and its components; the two pointers only borrow them and are valid as
// long as the world is.
class AnimatorTest : public ::testing::Test {
protected:
    AnimatorTest() {
        GameObject& object = world.CreateObject("Hero");
        sprite = &object.AddComponent<SpriteRenderer>();
        animator = &object.AddComponent<Animator>();
        // Order matters: the state added first is the default, to which the animator also returns
        // when it is enabled again.
        animator->AddState(Clip("Idle", {"idle_0", "idle_1"}, 5.0f, true));
        animator->AddState(Clip("Jump", {"jump_0", "jump_1", "jump_2"}, 10.0f, false));
        animator->AddTrigger("jump", "Jump");
        animator->AddTrigger("land", "Idle");
    }

    World world;
    SpriteRenderer* sprite = nullptr;
    Animator* animator = nullptr;
};

TEST_F(AnimatorTest, TriggerSwitchesStateAndTheSameStateDoesNotRestart) {
    EXPECT_EQ(animator->CurrentStateName(), "Idle") << "the first state is the default";
    EXPECT_EQ(sprite->Image(), "idle_0");

    EXPECT_TRUE(animator->SetTrigger("jump"));
    EXPECT_EQ(animator->CurrentStateName(), "Jump");
    EXPECT_EQ(sprite->Image(), "jump_0");
    // Two steps make 0.2 s, and 0.2 x 10 frames per second is index 2, the last picture of the
    // jump.
    world.RunFrame(kFrame);
    world.RunFrame(kFrame);
    EXPECT_EQ(sprite->Image(), "jump_2");

    // Asking again for the state that plays keeps its place.
    EXPECT_TRUE(animator->SetTrigger("jump"));
    EXPECT_TRUE(animator->Play("Jump"));
    EXPECT_EQ(sprite->Image(), "jump_2");
    EXPECT_NEAR(animator->StateTime(), 0.2f, 1e-4f);
    // Unless a restart is asked for.
    EXPECT_TRUE(animator->Play("Jump", true));
    EXPECT_EQ(sprite->Image(), "jump_0");
    EXPECT_FLOAT_EQ(animator->StateTime(), 0.0f);

    // An unknown trigger or state is answered with false and leaves the current state playing.
    EXPECT_FALSE(animator->SetTrigger("fly"));
    EXPECT_FALSE(animator->Play("Swim"));
    EXPECT_EQ(animator->CurrentStateName(), "Jump");
}

TEST_F(AnimatorTest, LoopingClipsWrapAndOthersHoldTheirLastFrame) {
    for (int i = 0; i < 4; ++i) {
        world.RunFrame(kFrame); // 5 frames per second: a frame every 0.2 s
    }
    EXPECT_EQ(sprite->Image(), "idle_0") << "0.4 s: wrapped back to the first frame";
    EXPECT_FALSE(animator->IsFinished());

    animator->Play("Jump");
    // Ten steps make 1.0 s, well beyond the clip's 0.3 s, so a clip that wrapped would not be
    // finished.
    for (int i = 0; i < 10; ++i) {
        world.RunFrame(kFrame);
    }
    EXPECT_EQ(sprite->Image(), "jump_2");
    EXPECT_TRUE(animator->IsFinished());
}

TEST_F(AnimatorTest, ClipsAndStatesCanBeAskedFor) {
    EXPECT_TRUE(animator->HasState("Jump"));
    EXPECT_FALSE(animator->HasState("Jump", 1)) << "there is one layer";
    EXPECT_FALSE(animator->HasState("Die"));
    ASSERT_NE(animator->GetClip("Jump"), nullptr);
    EXPECT_FLOAT_EQ(animator->GetClip("Jump")->Length(), 0.3f);
    EXPECT_EQ(animator->GetClip("Die"), nullptr);
    ASSERT_EQ(animator->Clips().size(), 2u);
    EXPECT_EQ(animator->Clips()[1]->name, "Jump");
}

TEST_F(AnimatorTest, ReenablingStartsFromTheDefaultState) {
    animator->SetTrigger("jump");
    animator->Owner().SetActive(false);
    animator->Owner().SetActive(true);
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
}

TEST(AnimatorUITest, DrivesAnImageAndFadesItsColour) {
    World world;
    GameObject& object = world.CreateObject("Fader");
    auto& image = object.AddComponent<UIImage>();
    auto& animator = object.AddComponent<Animator>();
    // A clip without pictures: it only blends the tint, so its length has to be given as a
    // duration.
    AnimationClip in;
    in.name = "ScreenFader_In";
    in.tintFrom = Color{0.0f, 0.0f, 0.0f, 1.0f};
    in.tintTo = Color{0.0f, 0.0f, 0.0f, 0.0f};
    in.duration = 0.4f;
    in.loop = false;
    animator.AddState(in);
    animator.AddState(Clip("Spin", {"a", "b"}, 10.0f, true));
    // The starting colour is applied as soon as the state is added, before any frame has run.
    EXPECT_FLOAT_EQ(image.color.a, 1.0f);
    world.RunFrame(kFrame);
    world.RunFrame(kFrame);
    // 0.2 s of 0.4 s is halfway, so alpha has gone from 1.0 to 0.5.
    EXPECT_NEAR(image.color.a, 0.5f, 1e-4f);
    // Three steps rather than two bring the total to 0.5 s, past the end instead of right on it,
    // where rounding could leave the clip unfinished.
    world.RunFrame(kFrame);
    world.RunFrame(kFrame);
    world.RunFrame(kFrame);
    EXPECT_FLOAT_EQ(image.color.a, 0.0f);
    EXPECT_TRUE(animator.IsFinished());

    animator.Play("Spin");
    EXPECT_EQ(image.Image(), "a");
    world.RunFrame(kFrame);
    EXPECT_EQ(image.Image(), "b");
}

} // namespace
} // namespace eng
