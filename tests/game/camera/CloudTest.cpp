/*
 * Follows one drifting cloud across the edge of the view and checks when it turns, where it
 * reappears and how long its direction stays locked. The helpers place the cloud and run fixed 0.1
 * s frames, so its position after any time can be worked out by hand.
 */
#include "game/camera/Cloud.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

#include <gtest/gtest.h>

namespace Torvik::Aeloria {
namespace {

/// A view 10 units wide with the camera at (0, 20); a cloud re-entering 8 units beside the
/// camera and 3 above it, drifting at 1 unit per second.
struct CloudTest : ::testing::Test {
    static constexpr double kFrame = 0.1;

    eng::World world;
    eng::GameObject& cameraObject = world.CreateObject("Main Camera");
    eng::GameObject& cloudObject = world.CreateObject("Cloud");
    Cloud& cloud = cloudObject.AddComponent<Cloud>();

    CloudTest() {
        cameraObject.SetTag(eng::Camera::kMainCameraTag);
        // Half the width is orthographicSize * aspect, so dividing by the aspect makes it 5 on a
        // screen of any shape.
        cameraObject.AddComponent<eng::Camera>().orthographicSize = 5.0f / eng::Screen::Aspect();
        cameraObject.GetTransform().SetPosition({0.0f, 20.0f});
        cloud.offset = {8.0f, 3.0f};
        cloud.speed = 1.0f;
        world.RunFrame(0.0);
    }

    void Start(bool movingLeft, float x) {
        cloud.SetMovingLeft(movingLeft);
        cloudObject.GetTransform().SetPosition({x, 17.0f});
    }
    void Seconds(double seconds) {
        // Ten additions of 0.1 give slightly less than 1.0, and without the small margin
        // Seconds(1.0) would run an eleventh frame.
        for (double t = 0.0; t < seconds - 1e-9; t += kFrame) {
            world.RunFrame(kFrame);
        }
    }
    eng::Vec2 Position() const { return cloudObject.GetTransform().Position(); }
};

TEST_F(CloudTest, TurnsOnlyOneUnitPastTheViewsEdge) {
    Start(false, 5.05f);
    // The turning point is 5 + 1 = 6. Five frames bring the cloud to 5.55, and the tenth reaches
    // 6.05 and turns it.
    Seconds(0.5);
    EXPECT_FALSE(cloud.IsMovingLeft()) << "past half the view's width is not enough";
    Seconds(0.5);
    EXPECT_TRUE(cloud.IsMovingLeft());
    EXPECT_FLOAT_EQ(Position().x, 8.0f) << "put back beside the camera on the side it left";
    EXPECT_FLOAT_EQ(Position().y, 23.0f) << "above the camera";
}

TEST_F(CloudTest, DoesNotTurnAgainWhileItDriftsBackForFiveSeconds) {
    Start(false, 5.95f);
    Seconds(0.1);
    ASSERT_TRUE(cloud.IsMovingLeft());
    ASSERT_TRUE(cloud.DirectionLocked());
    // The cloud re-enters at 8 and drifts to 7, still past the turning point at 6; without the
    // lock it would turn again and never get back into view.
    Seconds(1.0);
    EXPECT_TRUE(cloud.IsMovingLeft()) << "still beyond the edge, but locked";
    EXPECT_NEAR(Position().x, 7.0f, 1e-4f);
    Seconds(4.0);
    EXPECT_FALSE(cloud.DirectionLocked());
    EXPECT_TRUE(cloud.IsMovingLeft()) << "back inside the view by then";
}

TEST_F(CloudTest, ACloudLeavingOnTheLeftComesBackFromTheLeft) {
    // The mirrored case: -5.95 drifts to -6.05 in one frame, passing -6.
    Start(true, -5.95f);
    Seconds(0.1);
    EXPECT_FALSE(cloud.IsMovingLeft());
    EXPECT_FLOAT_EQ(Position().x, -8.0f);
    Seconds(1.0);
    EXPECT_NEAR(Position().x, -7.0f, 1e-4f) << "drifting right";
}

} // namespace
} // namespace Torvik::Aeloria
