/*
 * Checks how Input turns injected events into state that a frame can read. Injected keys and
 * pointer events wait until RunFrame makes them visible, and the following frame clears what lasts
 * a single frame, so the tests inject, run a frame and then read. Acceleration is the exception:
 * it can be read straight after it is injected.
 */
#include "engine/input/Input.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace eng {
namespace {

constexpr double kFrame = 1.0 / 60.0;

struct AxisCase {
    // Becomes the suffix of the generated test's name, so it must be unique in the table and hold
    // only letters, digits and underscores.
    const char* name;
    std::vector<Key> held;
    float expected;
    // GoogleTest finds this through argument-dependent lookup and prints the case's name in
    // failure messages instead of the bytes of the struct.
    friend void PrintTo(const AxisCase& axisCase, std::ostream* out) { *out << axisCase.name; }
};

class HorizontalAxis : public testing::TestWithParam<AxisCase> {};

TEST_P(HorizontalAxis, ReadsTheHeldSides) {
    World world;
    Input& input = world.AddService<Input>();
    for (const Key key : GetParam().held) {
        input.InjectKey(key, true);
    }
    world.RunFrame(kFrame);
    EXPECT_EQ(input.GetAxisRaw("Horizontal"), GetParam().expected);
}

// Each side counts once however many of its keys are held: Left and A together read -1, not -2,
// while Left and D cancel to 0.
INSTANTIATE_TEST_SUITE_P(Input, HorizontalAxis,
                         testing::Values(AxisCase{"None", {}, 0.0f}, AxisCase{"Left", {Key::Left}, -1.0f},
                                         AxisCase{"Right", {Key::Right}, 1.0f},
                                         AxisCase{"A", {Key::A}, -1.0f}, AxisCase{"D", {Key::D}, 1.0f},
                                         AxisCase{"LeftAndRight", {Key::Left, Key::Right}, 0.0f},
                                         AxisCase{"AAndD", {Key::A, Key::D}, 0.0f},
                                         AxisCase{"LeftAndD", {Key::Left, Key::D}, 0.0f},
                                         AxisCase{"LeftAndA", {Key::Left, Key::A}, -1.0f}),
                         [](const testing::TestParamInfo<AxisCase>& info) { return info.param.name; });

TEST(Input, AKeyDownLastsOneFrameAndAReleaseShowsInTheNextFrame) {
    World world;
    Input& input = world.AddService<Input>();
    input.InjectKey(Key::Back, true);
    EXPECT_FALSE(input.GetKey(Key::Back)) << "injected input waits for the next frame";

    world.RunFrame(kFrame);
    EXPECT_TRUE(input.GetKey(Key::Back));
    EXPECT_TRUE(input.GetKeyDown(Key::Back));

    input.InjectKey(Key::Back, true); // a repeated down is no new press
    world.RunFrame(kFrame);
    EXPECT_TRUE(input.GetKey(Key::Back));
    EXPECT_FALSE(input.GetKeyDown(Key::Back));

    input.InjectKey(Key::Back, false);
    world.RunFrame(kFrame);
    EXPECT_FALSE(input.GetKey(Key::Back));
    EXPECT_FALSE(input.GetKeyDown(Key::Back));
}

TEST(Input, APressAndReleaseBetweenTwoFramesIsStillOnePress) {
    World world;
    Input& input = world.AddService<Input>();
    input.InjectKey(Key::Back, true);
    // Both changes apply in the same frame, so the press is reported although the key is already
    // up again. Code that waits for a tap has to ask GetKeyDown, since GetKey does not turn true
    // for such a press.
    input.InjectKey(Key::Back, false);
    world.RunFrame(kFrame);
    EXPECT_TRUE(input.GetKeyDown(Key::Back));
    EXPECT_FALSE(input.GetKey(Key::Back));
}

/// Injects a tap from `Update`, as the autopilot does, and records what the frame's input shows.
class TapScript : public Component {
public:
    explicit TapScript(Input& input) : m_input(input) {}
    // Holds one entry per Update, plus a second one from the first Update, taken right after
    // injecting.
    std::vector<std::size_t> eventsSeen;

protected:
    void Update() override {
        eventsSeen.push_back(m_input.PointerEvents().size());
        if (eventsSeen.size() == 1) {
            m_input.InjectPointer({PointerEvent::Kind::Down, 0, {10.0f, 20.0f}});
            m_input.InjectPointer({PointerEvent::Kind::Up, 0, {10.0f, 20.0f}});
            // Nothing changes within the frame that injects.
            eventsSeen.push_back(m_input.PointerEvents().size());
        }
    }

private:
    Input& m_input;
};

TEST(Input, PointerEventsArriveInTheNextFrameAndClearAfterIt) {
    World world;
    Input& input = world.AddService<Input>();
    TapScript& script = world.CreateObject("script").AddComponent<TapScript>(input);
    world.RunFrame(kFrame);
    world.RunFrame(kFrame);
    world.RunFrame(kFrame);
    // The first frame adds 0 before and 0 after injecting, the second sees the down and the up,
    // and the third finds the list empty again.
    EXPECT_EQ(script.eventsSeen, (std::vector<std::size_t>{0, 0, 2, 0}));
}

TEST(Input, PointerStateFollowsDownsAndUps) {
    World world;
    Input& input = world.AddService<Input>();
    input.InjectPointer({PointerEvent::Kind::Down, 3, {100.0f, 200.0f}});
    input.InjectPointer({PointerEvent::Kind::Move, 3, {110.0f, 210.0f}});
    input.InjectPointer({PointerEvent::Kind::Move, 0, {5.0f, 5.0f}}); // a hover presses nothing
    world.RunFrame(kFrame);
    EXPECT_TRUE(input.IsPointerDown(3));
    EXPECT_FALSE(input.IsPointerDown(0));
    // The hover is delivered like the other events even though it leaves pointer 0 up, hence three
    // and not two.
    ASSERT_EQ(input.PointerEvents().size(), 3u);
    EXPECT_EQ(input.PointerEvents()[1].position, (Vec2{110.0f, 210.0f}));

    input.InjectPointer({PointerEvent::Kind::Down, Input::kMaxPointers, {}}); // out of range
    // Takes effect with the next frame, like injected input. The up it produces carries the
    // pointer's last position, (110, 210) from the move, not the (100, 200) where it went down.
    input.ReleaseAll();
    world.RunFrame(kFrame);
    EXPECT_FALSE(input.IsPointerDown(3));
    // This count also shows that the down with id kMaxPointers, one past the last valid id, was
    // dropped: it would have been a second event.
    ASSERT_EQ(input.PointerEvents().size(), 1u) << "only pointers that were down get an up";
    EXPECT_EQ(input.PointerEvents()[0].kind, PointerEvent::Kind::Up);
    EXPECT_EQ(input.PointerEvents()[0].position, (Vec2{110.0f, 210.0f}));
}

TEST(Input, AccelerationReadsZeroWithoutASensor) {
    World world;
    Input& input = world.AddService<Input>();
    input.InjectAcceleration(0.4f);
    EXPECT_TRUE(input.HasAccelerometer());
    EXPECT_FLOAT_EQ(input.AccelerationX(), 0.4f);
    // The second argument says whether there is a sensor; when it is false, the 0.4 passed along
    // with it is ignored.
    input.InjectAcceleration(0.4f, false);
    EXPECT_FALSE(input.HasAccelerometer());
    EXPECT_EQ(input.AccelerationX(), 0.0f);
}

} // namespace
} // namespace eng
