/*
 * Pins down what a group of static helpers return, with small worked values in place of a running
 * game. The early tests call pure formulas and random picks. The middle ones build a world with a
 * camera or a parent and child, then read the objects back after the helper has acted. The last
 * covers the animation helpers, which ask whether a state may play before playing it, and which
 * accept a null animator.
 */
#include "game/Helper.h"
#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include <set>

namespace Torvik::Aeloria {
namespace {

TEST(Helper, SmallFormulasGiveTheDocumentedValues) {
    EXPECT_FLOAT_EQ(Helper::UpgradeForm(3, 2.0f), 0.75f);
    EXPECT_EQ(Helper::ChangAlpha(eng::Color{0.1f, 0.2f, 0.3f, 1.0f}, 0.5f),
              (eng::Color{0.1f, 0.2f, 0.3f, 0.5f}));
    // 3725 seconds are 1 hour, 2 minutes and 5 seconds. The text has no place for the hour, so it
    // is dropped and 02:05 remains.
    EXPECT_EQ(Helper::TimeConvert(3725), "02:05");
}

TEST(Helper, RandomPicksAreUniformAndExceptionsHold) {
    eng::World world(7);
    EXPECT_EQ(Helper::GetRandom(std::vector<int>{}), nullptr);
    std::set<int> seen;
    const std::vector<int> items{1, 2, 3};
    // With even picks among three items, 200 draws miss one of them with a chance of about 3 *
    // (2/3)^200, which is practically zero. A set size of 3 means each item came up at least once.
    for (int i = 0; i < 200; ++i) {
        seen.insert(*Helper::GetRandom(items));
        EXPECT_NE(Helper::GetRandomEnum<GameState>(GameState::Playing), GameState::Playing);
    }
    EXPECT_EQ(seen.size(), 3u);
}

TEST(Helper, TheViewIsTheMainCamerasOrTheGamesPortraitViewWithoutOne) {
    eng::World world;
    EXPECT_EQ(Helper::Get2DCamSize(), (eng::Vec2{9.0f, 16.0f})) << "no camera: the rules still get a view";

    eng::GameObject& holder = world.CreateObject("Main Camera");
    holder.SetTag(eng::Camera::kMainCameraTag);
    eng::Camera& camera = holder.AddComponent<eng::Camera>();
    camera.orthographicSize = 5.0f;
    world.RunFrame(0.016);
    EXPECT_EQ(Helper::Get2DCamSize(), camera.ViewSize());
    // The orthographic size is half the view's height, so 5 gives 10.
    EXPECT_FLOAT_EQ(Helper::Get2DCamSize().y, 10.0f);
}

TEST(Helper, AssignToRootAndClearChilds) {
    eng::World world;
    eng::GameObject& root = world.CreateObject("root");
    root.GetTransform().SetPosition({5.0f, 5.0f});
    eng::GameObject& child = world.CreateObject("child");
    child.GetTransform().SetLocalRotation(30.0f);

    // The offset counts from the root: (5, 5) plus (1, 2) puts the child at (6, 7). Its earlier 30
    // degree turn is reset to zero.
    Helper::AssignToRoot(root, child, {1.0f, 2.0f}, {3.0f, 3.0f});
    EXPECT_EQ(child.GetTransform().Position(), (eng::Vec2{6.0f, 7.0f}));
    EXPECT_EQ(child.GetTransform().LocalScale(), (eng::Vec2{3.0f, 3.0f}));
    EXPECT_FLOAT_EQ(child.GetTransform().LocalRotation(), 0.0f);

    // The reference lets the test ask about the child after its removal; the plain `child` must
    // not be used by then.
    eng::Ref<eng::GameObject> childRef(child);
    Helper::ClearChilds(&root);
    Helper::ClearChilds(nullptr);
    world.RunFrame(0.016);
    EXPECT_FALSE(childRef.IsAlive());
    EXPECT_EQ(root.GetTransform().ChildCount(), 0u);
}

} // namespace
} // namespace Torvik::Aeloria

namespace Torvik::Aeloria {
namespace {

TEST(Helper, AnimationStatesPlayOnlyWhenPresentAndNotActive) {
    eng::World world;
    eng::Animator& animator = world.CreateObject().AddComponent<eng::Animator>();
    eng::AnimationClip idle;
    idle.name = "Idle";
    eng::AnimationClip jump;
    jump.name = "Jump";
    animator.AddState(idle);
    animator.AddState(jump);
    animator.Play("Idle");

    // A null animator counts as already being in the state, which fits the next answer: nothing
    // can be played on it.
    EXPECT_TRUE(Helper::IsAnimStateActive(nullptr, "Idle")) << "no controller answers true";
    EXPECT_FALSE(Helper::IsAnimCanPlayState(nullptr, "Idle"));
    Helper::PlayAnim(nullptr, "Idle"); // does nothing

    EXPECT_FALSE(Helper::IsAnimCanPlayState(&animator, "Idle")) << "already active";
    EXPECT_FALSE(Helper::IsAnimCanPlayState(&animator, "Swim")) << "no such state";
    // Jump exists and Idle is the active state, so both conditions for playing are met.
    Helper::PlayAnim(&animator, "Jump");
    EXPECT_EQ(animator.CurrentStateName(), "Jump");
    EXPECT_EQ(Helper::GetClip(&animator, "Jump")->name, "Jump");
    EXPECT_EQ(Helper::GetClip(&animator, "Swim"), nullptr);
}

} // namespace
} // namespace Torvik::Aeloria
