/*
 * Checks how a repeating background layer keeps up with the camera: it moves by a share of the
 * camera's height, and its base shifts by one picture whenever the camera has gone more than a
 * picture beyond it. Each physics step places the layer first and shifts the base afterwards, so a
 * shift becomes visible one step later.
 */
#include "game/camera/ParallaxFollowCam.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

#include <gtest/gtest.h>

namespace Torvik::Aeloria {
namespace {

/// A layer 10 units high at height 0 following half the climb of the main camera.
struct ParallaxFollowCamTest : ::testing::Test {
    eng::World world;
    eng::GameObject& cameraObject = world.CreateObject("Main Camera");
    eng::GameObject& layerObject = world.CreateObject("Layer");
    ParallaxFollowCam* layer = nullptr;

    ParallaxFollowCamTest() {
        cameraObject.SetTag(eng::Camera::kMainCameraTag);
        cameraObject.AddComponent<eng::Camera>();
        // The sprite's height is what the layer reports as its length, so it is set before the
        // first frame runs.
        layerObject.AddComponent<eng::SpriteRenderer>().SetSize({9.0f, 10.0f});
        layer = &layerObject.AddComponent<ParallaxFollowCam>();
        layer->parallaxEffect = 0.5f;
        world.RunFrame(0.0);
    }

    /// Puts the camera at `y` and runs one physics step.
    void Step(float y) {
        cameraObject.GetTransform().SetPosition({0.0f, y});
        world.RunFrame(eng::Time::kFixedDeltaTime);
    }
    float LayerY() const { return layerObject.GetTransform().Position().y; }
};

TEST_F(ParallaxFollowCamTest, TheBaseMovesByOnePictureOnceTheCameraHasClimbedPastIt) {
    EXPECT_FLOAT_EQ(layer->Length(), 10.0f);
    Step(30.0f);
    EXPECT_FLOAT_EQ(LayerY(), 15.0f) << "half the climb";
    EXPECT_FLOAT_EQ(layer->StartPos(), 10.0f) << "the camera is 15 above the base: one picture on";
    Step(30.0f);
    EXPECT_FLOAT_EQ(LayerY(), 25.0f) << "the step shows at the next physics step";
    // With half the climb followed, a camera at 50 counts as 25 against the base; that is over 10
    // + 10, so the base goes to 20, while the layer still stands at 10 + 25 = 35.
    Step(50.0f);
    EXPECT_FLOAT_EQ(layer->StartPos(), 20.0f);
    EXPECT_FLOAT_EQ(LayerY(), 35.0f);
}

TEST_F(ParallaxFollowCamTest, TheBaseFollowsTheCameraBackDownOnePictureAtATime) {
    Step(30.0f);
    Step(50.0f);
    ASSERT_FLOAT_EQ(layer->StartPos(), 20.0f);
    Step(0.0f);
    EXPECT_FLOAT_EQ(layer->StartPos(), 10.0f);
    Step(0.0f);
    EXPECT_FLOAT_EQ(layer->StartPos(), 10.0f) << "the camera is within one picture of the base";
    EXPECT_FLOAT_EQ(LayerY(), 10.0f);
    Step(-30.0f);
    // One step shifts the base by one picture at most, so it takes two to go from 10 through 0 to
    // -10; the camera then counts as -15, within a picture of it.
    Step(-30.0f);
    EXPECT_FLOAT_EQ(layer->StartPos(), -10.0f);
}

TEST_F(ParallaxFollowCamTest, ALayerThatMovesWithTheCameraNeverSteps) {
    layer->parallaxEffect = 1.0f;
    // At a share of 1 nothing of the climb is left to count against the base.
    Step(100.0f);
    Step(100.0f);
    EXPECT_FLOAT_EQ(layer->StartPos(), 0.0f);
    EXPECT_FLOAT_EQ(LayerY(), 100.0f);
}

} // namespace
} // namespace Torvik::Aeloria
