/*
 * Checks the code that adapts content to the screen: sprites scaled to the camera's view, and
 * interface panels anchored to the safe area. The free function is tested first with its flags and
 * offsets, then the component that calls for the same fit when it wakes, then the anchors computed
 * from the insets. Expected values follow from a view of 5.625 by 10 units and a screen of 1080 by
 * 1920.
 */
#include "game/camera/ScreenFitter.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/RectTransform.h"
#include "game/camera/FitSpriteToScreen.h"
#include "game/camera/SafeAreaFitter.h"

#include <gtest/gtest.h>

namespace Torvik::Aeloria {
namespace {

/// The 1080 × 1920 screen with a main camera of orthographic size 5 (a view 5.625 × 10 units).
struct ScreenFitterTest : ::testing::Test {
    eng::World world;
    eng::GameObject& cameraObject = world.CreateObject("Main Camera");

    ScreenFitterTest() {
        cameraObject.SetTag(eng::Camera::kMainCameraTag);
        cameraObject.AddComponent<eng::Camera>().orthographicSize = 5.0f;
    }
    // The insets belong to the screen and not to this world, so they would carry over into later
    // tests unless cleared.
    ~ScreenFitterTest() override { eng::Screen::SetSafeAreaInsets({}); }

    eng::SpriteRenderer& Picture(eng::Vec2 size, eng::Vec2 scale = eng::Vec2::One()) {
        eng::GameObject& object = world.CreateObject("Picture");
        object.GetTransform().SetLocalScale(scale);
        eng::SpriteRenderer& sprite = object.AddComponent<eng::SpriteRenderer>();
        sprite.SetSize(size);
        return sprite;
    }
    static eng::Vec2 ScaleOf(const eng::SpriteRenderer& sprite) { return sprite.GetTransform().LocalScale(); }
};

TEST_F(ScreenFitterTest, FitsTheWidthTheHeightOrBoth) {
    eng::SpriteRenderer& wide = Picture({2.0f, 5.0f}, {3.0f, 3.0f});
    // Width fit: 5.625 / 2 = 2.8125, plus the x offset of 0.1. The starting scale of 3 does not
    // enter into x, but y keeps it and becomes 3 + 0.2.
    FitSpriteToScreen(wide, false, true, false, 0.1f, 0.2f);
    EXPECT_FLOAT_EQ(ScaleOf(wide).x, 2.8125f + 0.1f);
    EXPECT_FLOAT_EQ(ScaleOf(wide).y, 3.2f) << "the other scale only takes its offset";

    eng::SpriteRenderer& tall = Picture({2.0f, 5.0f}, {3.0f, 3.0f});
    FitSpriteToScreen(tall, true, false, true, 0.1f, 0.2f);
    EXPECT_FLOAT_EQ(ScaleOf(tall).x, 1.1f) << "from the reset scale";
    // Height fit: 10 / 5 = 2, plus the y offset of 0.2.
    EXPECT_FLOAT_EQ(ScaleOf(tall).y, 2.2f);

    eng::SpriteRenderer& both = Picture({2.0f, 5.0f});
    FitSpriteToScreen(both, true, true, true, 0.1f, 0.2f);
    EXPECT_FLOAT_EQ(ScaleOf(both).x, 2.8125f + 0.2f) << "the x offset counts twice";
    EXPECT_FLOAT_EQ(ScaleOf(both).y, 2.2f);
}

TEST_F(ScreenFitterTest, TheFitterFitsWhenItWakesUnlessOverridden) {
    eng::SpriteRenderer& fitted = Picture({2.0f, 5.0f});
    // The sprite is assigned after the component is added, so waking has to wait until the build
    // function has returned; outside Build the fitter could wake before it has a sprite.
    world.Build([&] {
        ScreenFitter& fitter = fitted.Owner().AddComponent<ScreenFitter>();
        fitter.sp = fitted;
    });
    EXPECT_FLOAT_EQ(ScaleOf(fitted).x, 2.8125f);

    eng::SpriteRenderer& left = Picture({2.0f, 5.0f});
    ScreenFitter* fitter = nullptr;
    world.Build([&] {
        fitter = &left.Owner().AddComponent<ScreenFitter>();
        fitter->sp = left;
        fitter->isOverride = true;
    });
    EXPECT_FLOAT_EQ(ScaleOf(left).x, 1.0f);
    // The override only holds back the fit on waking; a direct call still scales the sprite.
    fitter->Fit();
    EXPECT_FLOAT_EQ(ScaleOf(left).x, 2.8125f);
}

TEST_F(ScreenFitterTest, SafeAreaAnchorsFollowTheSafeArea) {
    // The insets are set before the panel is built, and each call builds a new panel, because the
    // anchors are taken up as the fitter wakes.
    const auto anchorsWith = [this](eng::SafeAreaInsets insets) {
        eng::Screen::SetSafeAreaInsets(insets);
        eng::RectTransform* rect = nullptr;
        world.Build([&] {
            eng::GameObject& panel = world.CreateObject("Panel");
            rect = &panel.AddComponent<eng::RectTransform>();
            panel.AddComponent<SafeAreaFitter>();
        });
        return std::pair{rect->anchorMin, rect->anchorMax};
    };
    const auto [wholeMin, wholeMax] = anchorsWith({});
    EXPECT_EQ(wholeMin, eng::Vec2::Zero());
    EXPECT_EQ(wholeMax, eng::Vec2::One());

    // The insets are left, top, right and bottom in pixels. The top 192 of 1920 lowers the upper
    // anchor to 0.9, the right 54 of 1080 gives 0.95, and the bottom 96 of 1920 raises the lower
    // anchor to 0.05.
    const auto [notchMin, notchMax] = anchorsWith({0.0f, 192.0f, 54.0f, 96.0f});
    EXPECT_FLOAT_EQ(notchMin.x, 0.0f);
    EXPECT_FLOAT_EQ(notchMin.y, 0.05f);
    EXPECT_FLOAT_EQ(notchMax.x, 0.95f);
    EXPECT_FLOAT_EQ(notchMax.y, 0.9f);
}

} // namespace
} // namespace Torvik::Aeloria
