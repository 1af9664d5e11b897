#include "app/ui/UiKit.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

namespace Torvik::Aeloria {
namespace {

/// A browser page learns its real size only after the first scene is built: the canvas's safe
/// area must follow the taller screen, or everything on it sits low by the difference.
TEST(UiKit, ACanvasSafeAreaFollowsAScreenThatGrowsAfterItIsBuilt) {
    eng::Screen::FitOutput(1080, 1920, false);
    eng::Screen::SetSafeAreaInsets({0.0f, 40.0f, 0.0f, 30.0f});
    eng::World world;
    eng::GameObject* area = nullptr;
    world.Build([&] { area = &UiKit::Canvas(world, "Canvas", 0); });
    ASSERT_NE(area, nullptr);

    eng::Screen::FitOutput(1082, 2402, false);
    eng::Vec2 scale;
    const eng::Rect rect = eng::RectTransform::ScreenRectOf(*area, scale);
    EXPECT_FLOAT_EQ(rect.x, 0.0f);
    EXPECT_FLOAT_EQ(rect.y, 30.0f);
    EXPECT_FLOAT_EQ(rect.width, eng::Screen::kWidth);
    EXPECT_NEAR(rect.y + rect.height, eng::Screen::Height() - 40.0f, 0.01f);
    EXPECT_GT(eng::Screen::Height(), 2300.0f);

    eng::Screen::SetSafeAreaInsets({});
    eng::Screen::FitOutput(1080, 1920, false);
}

} // namespace
} // namespace Torvik::Aeloria
