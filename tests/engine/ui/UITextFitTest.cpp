#include "engine/render/HeadlessScene.h"

#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/UIText.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

UIText& AddText(World& world, GameObject& canvas, const Rect& rect, const std::string& content, float size) {
    GameObject& object = world.CreateObject("Text");
    object.GetTransform().SetParent(&canvas.GetTransform(), false);
    auto& layout = object.AddComponent<RectTransform>();
    layout.anchorMin = layout.anchorMax = layout.pivot = Vec2::Zero();
    layout.anchoredPosition = {rect.x, rect.y};
    layout.sizeDelta = {rect.width, rect.height};
    UIText& text = object.AddComponent<UIText>(content);
    text.fontSize = size;
    return text;
}

// One frame at 150 %: a text with room grows all the way, one in a box one line high grows as
// far as the line fits, and one that spills even at its own size stays at it and says so.
TEST(UITextFitTest, GrowsWithTheTextScaleAsFarAsItsBoxLetsButNeverBelowItsOwnSize) {
    test::HeadlessScene scene(540, 960);
    scene.world.AddService<UISystem>();
    GameObject& canvas = scene.world.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    const UIText& roomy = AddText(scene.world, canvas, {0, 0, 900, 400}, "Play", 40.0f);
    UIText& oneLine = AddText(scene.world, canvas, {0, 600, 1000, 60}, "Export progress", 40.0f);
    const UIText& spilling = AddText(scene.world, canvas, {0, 900, 60, 30}, "Unbreakable", 40.0f);

    scene.renderer->SetTextScale(1.5f);
    scene.world.RunFrame(1.0 / 60.0);
    EXPECT_FLOAT_EQ(roomy.LastFit().size, 60.0f);
    EXPECT_TRUE(roomy.LastFit().fits);
    EXPECT_TRUE(oneLine.LastFit().fits);
    EXPECT_GT(oneLine.LastFit().size, 40.0f);
    EXPECT_LT(oneLine.LastFit().size, 60.0f);
    EXPECT_FALSE(spilling.LastFit().fits);
    EXPECT_FLOAT_EQ(spilling.LastFit().size, 40.0f);

    // The size found is kept while nothing changes, and a new scale is taken at once.
    scene.world.RunFrame(1.0 / 60.0);
    EXPECT_FLOAT_EQ(roomy.LastFit().size, 60.0f);
    scene.renderer->SetTextScale(1.0f);
    scene.world.RunFrame(1.0 / 60.0);
    EXPECT_FLOAT_EQ(roomy.LastFit().size, 40.0f);
    EXPECT_FLOAT_EQ(oneLine.LastFit().size, 40.0f);
}

// A box that changes (a tween) holds the text's size for that frame and is measured again once
// it stays put, so an animation costs no new pictures.
TEST(UITextFitTest, ABoxThatChangesIsMeasuredAgainOnceItRests) {
    test::HeadlessScene scene(540, 960);
    scene.world.AddService<UISystem>();
    GameObject& canvas = scene.world.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    UIText& label = AddText(scene.world, canvas, {0, 600, 1000, 60}, "Export progress", 40.0f);
    scene.renderer->SetTextScale(1.5f);
    scene.world.RunFrame(1.0 / 60.0);
    const float held = label.LastFit().size;
    ASSERT_LT(held, 60.0f);

    label.Owner().GetComponent<RectTransform>()->sizeDelta = {1000, 200};
    scene.world.RunFrame(1.0 / 60.0);
    EXPECT_FLOAT_EQ(label.LastFit().size, held);
    scene.world.RunFrame(1.0 / 60.0);
    EXPECT_FLOAT_EQ(label.LastFit().size, 60.0f);
}

} // namespace
} // namespace eng
