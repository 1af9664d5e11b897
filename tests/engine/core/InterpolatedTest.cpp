#include "engine/core/Interpolated.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

namespace eng::test {
namespace {

/// Moves its object up at a steady speed in every physics step, as a body or a camera does.
class StepMover : public Component {
public:
    float speed = 3.0f;

protected:
    void FixedUpdate() override { GetTransform().Translate({0.0f, speed * GetTime().deltaTime}); }
};

struct Display {
    const char* name;
    double frameSeconds;
};

/// An object moved by the physics steps, with another riding on it.
class InterpolatedScene : public ::testing::Test {
protected:
    InterpolatedScene() {
        mover.AddComponent<StepMover>();
        mover.AddComponent<Interpolated>();
        rider.GetTransform().SetParent(&mover.GetTransform(), false);
        rider.GetTransform().SetLocalPosition({1.0f, 0.5f});
    }
    Vec2 Drawn(const GameObject& object) const {
        return object.GetTransform().Position() +
               Interpolated::DrawOffsetOf(object.GetTransform(), world.GetTime().interpolationAlpha);
    }

    World world;
    GameObject& mover = world.CreateObject("mover");
    GameObject& rider = world.CreateObject("rider");
};

class InterpolatedDrawing : public InterpolatedScene, public ::testing::WithParamInterface<Display> {};

TEST_P(InterpolatedDrawing, EveryFrameMovesOnAndNeverBack) {
    const float oneStep = 3.0f * Time::kFixedDeltaTime;
    // The first frame starts the mover; the second gets it going.
    world.RunFrame(0.1);
    world.RunFrame(0.1);
    float last = Drawn(mover).y;
    for (int frame = 0; frame < 200; ++frame) {
        world.RunFrame(GetParam().frameSeconds);
        const float drawn = Drawn(mover).y;
        ASSERT_GT(drawn, last) << "frame " << frame;
        // Between the last two step poses: at most one step behind the rules' position.
        ASSERT_LE(drawn, mover.GetTransform().Position().y + 1e-5f);
        ASSERT_GE(drawn, mover.GetTransform().Position().y - oneStep - 1e-5f);
        ASSERT_NEAR(Drawn(rider).y - drawn, 0.5f, 1e-5f) << "what rides on it is drawn with it";
        last = drawn;
    }
}

INSTANTIATE_TEST_SUITE_P(Displays, InterpolatedDrawing,
                         ::testing::Values(Display{"At60Hz", 1.0 / 60.0}, Display{"At90Hz", 1.0 / 90.0},
                                           Display{"At120Hz", 1.0 / 120.0}, Display{"At144Hz", 1.0 / 144.0}),
                         [](const ::testing::TestParamInfo<Display>& info) {
                             return std::string(info.param.name);
                         });

using InterpolatedJumps = InterpolatedScene;

TEST_F(InterpolatedJumps, AnObjectPlacedAnewOrMovedByCodeIsDrawnWhereItIs) {
    world.RunFrame(0.05);
    world.RunFrame(0.05);
    // Placed anew far away within a step (a pooled object): it does not sweep across the view.
    mover.GetTransform().SetPosition({0.0f, 50.0f});
    world.RunFrame(Time::kFixedDeltaTime * 1.5);
    EXPECT_NEAR(Drawn(mover).y, mover.GetTransform().Position().y, 1e-5f);
    // Moved by code after the frame's steps: drawn where the code put it.
    mover.GetTransform().SetPosition({2.0f, 10.0f});
    EXPECT_EQ(Drawn(mover), (Vec2{2.0f, 10.0f}));
    // Back in play after a pause out of it: no sweep from where it was switched off.
    mover.SetActive(false);
    world.RunFrame(0.05);
    mover.GetTransform().SetPosition({0.0f, -1.0f});
    mover.SetActive(true);
    world.RunFrame(Time::kFixedDeltaTime * 1.5);
    EXPECT_GE(Drawn(mover).y, -1.0f) << "from its new place on";
    EXPECT_LE(Drawn(mover).y, mover.GetTransform().Position().y);
}

} // namespace
} // namespace eng::test
