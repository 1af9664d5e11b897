/*
 * Instantiates shipped backdrop templates in a world with a main camera and checks that their
 * layers keep the screen covered as the camera climbs. For each theme it counts the layers and
 * their sprites, then raises the camera step by step and compares each layer's reach with what the
 * screen shows. Each theme gets a new world, so the layers of one never mix with another's.
 */
#include "app/templates/WorldTemplates.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "game/camera/Cloud.h"
#include "game/camera/ParallaxFollowCam.h"

#include <gtest/gtest.h>

namespace Torvik::Aeloria {
namespace {

TEST(BackdropPartsTest, EveryThemesLayersRepeatAndTheCameraClimbsWithoutRunningOut) {
    WorldTemplates templates;
    const eng::Check loaded = templates.Load(AELORIA_CONTENT_DIR);
    ASSERT_TRUE(loaded) << loaded.Message();
    for (const char* theme : {"backdrop/meadow", "backdrop/candy", "backdrop/night"}) {
        SCOPED_TRACE(theme);
        eng::World world;
        eng::GameObject& cameraObject = world.CreateObject("Main Camera");
        cameraObject.SetTag(eng::Camera::kMainCameraTag);
        cameraObject.AddComponent<eng::Camera>();
        const eng::TemplatePtr backdrop = templates.Find(theme);
        ASSERT_NE(backdrop, nullptr);
        eng::GameObject& root = world.Instantiate(*backdrop);
        EXPECT_EQ(root.GetComponents<ParallaxFollowCam>(true).size(), 3u);
        EXPECT_FALSE(root.GetComponents<Cloud>(true).empty());
        for (const ParallaxFollowCam* layer : root.GetComponents<ParallaxFollowCam>(true)) {
            // Twelve is four rows of three columns: the picture itself and one on either side.
            EXPECT_EQ(layer->Owner().GetComponents<eng::SpriteRenderer>(true).size(), 12u)
                << "stacked four high, and mirrored to each side";
        }
        world.RunFrame(0.0);

        // Whatever the height, each layer's stacked pictures cover what the tallest screen shows
        // (9:22), shaken to the full reach of a death's shake.
        const float halfShown = eng::Screen::kMaxHeight / 2.0f / 120.0f + 0.7f;
        // The 16-unit picture is no multiple of 7.3, so the camera is checked at many different
        // offsets within it.
        for (float y = 0.0f; y <= 400.0f; y += 7.3f) {
            cameraObject.GetTransform().SetPosition({0.0f, y});
            world.RunFrame(eng::Time::kFixedDeltaTime);
            world.RunFrame(eng::Time::kFixedDeltaTime);
            for (ParallaxFollowCam* layer : root.GetComponents<ParallaxFollowCam>(true)) {
                // The layer's own position is the centre of its second row from the bottom, so
                // four rows of 16 reach 24 below it and 40 above. With a centre of 0 they cover
                // -24 to 40, or -23.9 to 39.9 once the overlap is taken off.
                const float centre = layer->GetTransform().Position().y;
                const float height = layer->Length();
                ASSERT_FLOAT_EQ(height, 16.0f) << "a whole screen of art";
                // The rows overlap a little: a tenth of a unit short of whole pictures.
                EXPECT_LE(centre - 1.5f * height + 0.1f, y - halfShown) << "camera at " << y;
                EXPECT_GE(centre + 2.5f * height - 0.1f, y + halfShown) << "camera at " << y;
            }
        }
    }
}

} // namespace
} // namespace Torvik::Aeloria
