/*
 * Repeats the same layout checks on five phone screens, from 720 × 1280 to 1080 × 2640. The
 * fixture's constructor puts the phone's size and insets in place before a test starts its flow.
 * Each test then plays to a certain point and measures inside the callback, where the game is
 * alive. HUD checks work in logical px, backdrop and collider checks in world units, both with y
 * growing upward.
 */
#include "app/flows/FlowFixture.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Letterbox.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/RectTransform.h"
#include "game/camera/CamShake.h"
#include "game/camera/ParallaxFollowCam.h"

#include <algorithm>

namespace Torvik::Aeloria::test {
namespace {

/// A phone screen: its size in px, its safe-area insets and the logical height it gets.
struct Phone {
    const char* name;
    int width;
    int height;
    eng::SafeAreaInsets insets;
    float logicalHeight;
};

// The logical screen is 1080 wide on each phone, so its height is 1080 × height / width. 720 ×
// 1280 gives 1920, the same as the reference phone, and 1170 × 2532 gives about 2337.2.
const Phone kPhones[] = {
    {"Small", 720, 1280, {}, 1920.0f},
    {"Reference", 1080, 1920, {}, 1920.0f},
    {"Tall", 1082, 2402, {}, 1080.0f * 2402.0f / 1082.0f},
    {"TallNotched", 1170, 2532, {0.0f, 140.0f, 0.0f, 100.0f}, 1080.0f * 2532.0f / 1170.0f},
    {"Tallest", 1080, 2640, {}, 2640.0f},
};

class ScreenFitTest : public FlowFixture, public ::testing::WithParamInterface<Phone> {
protected:
    // Set in the constructor, where the parameter can already be read, so that no Play call can
    // start with the fixture's default screen.
    ScreenFitTest() {
        screenWidth = GetParam().width;
        screenHeight = GetParam().height;
        safeArea = GetParam().insets;
    }

    static eng::Rect UiRect(const eng::World& world, const std::string& name) {
        const eng::GameObject* object = world.FindObject(name);
        EXPECT_NE(object, nullptr) << name;
        return object ? object->GetComponent<eng::RectTransform>()->ScreenRect() : eng::Rect{};
    }
    static float Top(const eng::Rect& rect) { return rect.y + rect.height; }

    /// Whether some picture of `layer` (its own or a copy's) covers the world point `at`.
    static bool Covers(const eng::GameObject& layer, eng::Vec2 at) {
        // A missing renderer covers nothing, so callers may pass the result of GetComponent
        // unchecked. Edges count as inside: two pictures that just touch leave no gap.
        const auto inside = [at](const eng::SpriteRenderer* sprite) {
            if (!sprite) {
                return false;
            }
            const eng::Rect b = sprite->Bounds();
            return at.x >= b.x && at.x <= b.x + b.width && at.y >= b.y && at.y <= b.y + b.height;
        };
        if (inside(layer.GetComponent<eng::SpriteRenderer>())) {
            return true;
        }
        // Copies are looked for among the direct children only, not deeper.
        for (const eng::Transform* child : layer.GetTransform().Children()) {
            if (inside(child->Owner().GetComponent<eng::SpriteRenderer>())) {
                return true;
            }
        }
        return false;
    }
};

TEST_P(ScreenFitTest, TheScreenIsFilledAndTheHudKeepsToTheSafeEdges) {
    const Phone phone = GetParam();
    Play(kToPlayButton, [&](GameApp& game) {
        EXPECT_NEAR(eng::Screen::Height(), phone.logicalHeight, 0.01f);
        // The logical height follows the phone's own shape, so scaling to the output leaves
        // nothing over for bars on either axis.
        const eng::Letterbox box = eng::Letterbox::ForOutput(phone.width, phone.height);
        EXPECT_NEAR(box.offsetX, 0.0f, 0.5f) << "no bars at the sides";
        EXPECT_NEAR(box.offsetY, 0.0f, 0.5f) << "no bands above or below";

        const eng::World& world = game.GetWorld();
        // Insets are taken off in logical px. On a screen 2337.2 high with a top inset of 140 the
        // safe top is 2197.2, so the highest plate must end between 2097.2 and 2197.2.
        const float safeTop = eng::Screen::Height() - phone.insets.top;
        const float safeBottom = phone.insets.bottom;
        // The top row hangs from the safe area's top edge, the steering arrows stand on its bottom.
        float rowTop = 0.0f;
        // Each plate must stay below the safe top, but only the highest has to come near it, so
        // the others may hang lower.
        for (const char* name : {"Coin", "Score", "PauseButton"}) {
            const eng::Rect plate = UiRect(world, name);
            EXPECT_LE(Top(plate), safeTop) << name;
            rowTop = std::max(rowTop, Top(plate));
        }
        EXPECT_GT(rowTop, safeTop - 100.0f) << "the top row keeps to the safe top edge";
        for (const char* name : {"LeftControlArrow", "RightControlArrow"}) {
            const eng::Rect arrow = UiRect(world, name);
            EXPECT_GE(arrow.y, safeBottom) << name;
            EXPECT_LT(arrow.y, safeBottom + 150.0f) << name << " keeps to the safe bottom edge";
        }
        for (const char* name : {"LeftControl", "RightControl"}) {
            EXPECT_GE(UiRect(world, name).y, safeBottom - 0.5f) << name;
        }

        // Every backdrop layer covers what the camera shows, shaken to its full reach, all the
        // way up a long climb: no band, no cut-off vines.
        const eng::Camera* camera = eng::Camera::Main();
        ASSERT_NE(camera, nullptr);
        const eng::Vec2 visible = camera->VisibleSize();
        // Ties world units to logical px: the camera's visible height must fill the whole logical
        // screen, or the cover check below would sample the wrong area.
        EXPECT_NEAR(visible.y * camera->PixelsPerUnit(), eng::Screen::Height(), 0.5f);
        // A shake can move the view this far to either side, so the sampled area grows by it on
        // all four sides. Without a CamShake it stays the plain view.
        const float reach = CamShake::ins() ? CamShake::ins()->shakeAmount : 0.0f;
        std::vector<ParallaxFollowCam*> layers;
        for (ParallaxFollowCam* layer : world.FindComponents<ParallaxFollowCam>()) {
            if (layer->Owner().ActiveInHierarchy()) {
                layers.push_back(layer);
            }
        }
        // With no layer the loops below would check nothing and pass.
        ASSERT_FALSE(layers.empty()) << "no backdrop in play";
        const float startY = camera->GetTransform().Position().y;
        // Tries about 540 camera heights in rising order. The order matters because a layer keeps
        // its own position from one Follow call to the next.
        for (float climb = 0.0f; climb < 200.0f; climb += 0.37f) {
            const float cameraY = startY + climb;
            for (ParallaxFollowCam* layer : layers) {
                // The layer is driven directly with the computed height; the camera itself stays
                // where it is.
                layer->Follow(cameraY);
                // The jump of the base shows at the next step, as in play.
                for (float dy = -visible.y * 0.5f - reach; dy <= visible.y * 0.5f + reach; dy += 0.25f) {
                    // Samples the two outer edges and the middle, around world x = 0. The ASSERT
                    // stops at the first gap instead of reporting each uncovered point.
                    for (const float x : {-visible.x * 0.5f - reach, 0.0f, visible.x * 0.5f + reach}) {
                        ASSERT_TRUE(Covers(layer->Owner(), {x, cameraY + dy}))
                            << layer->Owner().Name() << " at climb " << climb << ", x " << x << ", dy " << dy;
                    }
                }
            }
        }
    });
}

TEST_P(ScreenFitTest, TheDeadZoneAndTheSpawnCheckLieOutOfSightAndTheHudHasABacking) {
    Play(kToPlayButton, [](GameApp& game) {
        const eng::World& world = game.GetWorld();
        const eng::Camera* camera = eng::Camera::Main();
        ASSERT_NE(camera, nullptr);
        const float cameraY = camera->GetTransform().Position().y;
        const float halfVisible = camera->VisibleSize().y * 0.5f;
        // Gives the lower and upper world y of a box centred on its object. A position of 3 and a
        // height of 4 give 1 and 5. A missing object is reported and counts as 0, and without a
        // collider both ends fall on the object's position.
        const auto zone = [&](const char* name) {
            const eng::GameObject* object = world.FindObject(name);
            EXPECT_NE(object, nullptr) << name;
            const eng::BoxCollider2D* box = object ? object->GetComponent<eng::BoxCollider2D>() : nullptr;
            const float y = object ? object->GetTransform().Position().y : 0.0f;
            const float half = box ? box->Size().y * 0.5f : 0.0f;
            return std::pair{y - half, y + half};
        };
        // A character (a unit tall) leaves the dead zone only once wholly out of sight; a platform
        // and the enemy on it (a unit more) are placed above what the screen shows.
        EXPECT_LT(zone("DeadZone").first, cameraY - halfVisible - 0.5f);
        // The upper edge counts here. With the camera at 0 and 10 units visible above it, the zone
        // has to reach beyond 11.
        EXPECT_GT(zone("SpawnChecking").second, cameraY + halfVisible + 1.0f);

        // The backing runs under the counters and the meter, from the screen's top edge.
        const eng::Rect band = UiRect(world, "TopBand");
        EXPECT_GE(Top(band), Top(eng::Screen::Bounds()));
        for (const char* name : {"Coin", "Score", "PauseButton", "GoalMeter"}) {
            // The band's lower edge must lie below each plate's lower edge. With its top at or
            // above the screen's top, it then backs the full height of the row.
            EXPECT_LT(band.y, UiRect(world, name).y) << name;
        }
    });
}

TEST_P(ScreenFitTest, TheDialogDimCoversTheWholeScreen) {
    Play(kToControlChoice, [](GameApp& game) {
        // Compared with the full screen bounds and not with the safe area, so the strips beside a
        // notch must be dimmed too.
        const eng::Rect dim = UiRect(game.GetWorld(), "Overlay");
        const eng::Rect screen = eng::Screen::Bounds();
        EXPECT_LE(dim.x, screen.x);
        EXPECT_LE(dim.y, screen.y);
        EXPECT_GE(dim.x + dim.width, screen.x + screen.width);
        EXPECT_GE(Top(dim), Top(screen));
    });
}

INSTANTIATE_TEST_SUITE_P(Phones, ScreenFitTest, ::testing::ValuesIn(kPhones),
                         [](const ::testing::TestParamInfo<Phone>& info) {
                             // Phone names become part of the test names, so a new entry needs a
                             // unique one without spaces or dashes.
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace Torvik::Aeloria::test
