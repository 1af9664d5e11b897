/*
 * Drives a slider and a scroll view with synthetic pointer events, and checks anchor arithmetic
 * and fill clamping without any input. Positions are screen pixels with y growing upwards. The
 * scroll view tests share one fixture whose constructor builds the view, its content and a button,
 * and whose listeners record into counters and a journal; GoogleTest makes a new fixture for each
 * test, so nothing carries over. A test sends pointer events, steps world frames where glide or
 * spring-back has to happen, and then reads the content's anchored position.
 */
#include "UIFixture.h"

#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISlider.h"

#include <vector>

namespace eng {
namespace {

using test::UIFixture;
using Kind = PointerEvent::Kind;

class UIWidgetsTest : public UIFixture {};

TEST_F(UIWidgetsTest, DraggingASliderMovesItsValue) {
    Canvas& canvas = MakeCanvas();
    // A track from x 240 to 840.
    GameObject& object = MakeRect("Slider", canvas.Owner(), {540, 960}, {600, 80});
    object.AddComponent<UIImage>();
    GameObject& fill = MakeRect("Fill", object, {0, 0}, {0, 0});
    fill.GetComponent<RectTransform>()->Stretch();
    UISlider& slider = object.AddComponent<UISlider>();
    slider.fillRect = fill.GetComponent<RectTransform>();
    std::vector<float> changes;
    slider.onValueChanged.AddListener([&changes](float value) { changes.push_back(value); });

    // The track is 600 px wide from x 240, so x 390 gives (390 - 240) / 600 = 0.25 and x 690 gives
    // 450 / 600 = 0.75. x 2000 lies past the right end and stops at 1.
    Pointer(Kind::Down, {390, 960});
    EXPECT_FLOAT_EQ(slider.Value(), 0.25f) << "a press sets the value at once";
    Pointer(Kind::Move, {690, 960});
    EXPECT_FLOAT_EQ(slider.Value(), 0.75f);
    Pointer(Kind::Move, {2000, 960});
    EXPECT_FLOAT_EQ(slider.Value(), 1.0f) << "clamped at the end";
    Pointer(Kind::Up, {2000, 960});
    // The release repeats the last position, so it adds no fourth entry.
    EXPECT_EQ(changes, (std::vector<float>{0.25f, 0.75f, 1.0f}));
    EXPECT_FLOAT_EQ(fill.GetComponent<RectTransform>()->anchorMax.x, 1.0f);

    slider.SetRange(0.0f, 10.0f);
    slider.wholeNumbers = true;
    // With whole numbers on, 3.4 becomes 3, which is 0.3 of the way through the range 0 to 10.
    slider.SetValue(3.4f);
    EXPECT_FLOAT_EQ(slider.Value(), 3.0f);
    EXPECT_FLOAT_EQ(slider.NormalizedValue(), 0.3f);
    slider.SetValueWithoutNotify(5.0f);
    // The last entry is still the 3 from SetValue: the silent change to 5 reached no listener.
    EXPECT_FLOAT_EQ(changes.back(), 3.0f);
    slider.interactable = false;
    // A sweep over the whole track, which would end at another value than 5 if the slider still
    // took input.
    Drag({240, 960}, {840, 960});
    EXPECT_FLOAT_EQ(slider.Value(), 5.0f);
}

class ScrollViewTest : public UIFixture {
protected:
    /// A 600 × 400 view at the screen's centre over content 1800 px wide, its left edge at the
    /// view's left edge; a button sits on the content.
    ScrollViewTest() {
        Canvas& canvas = MakeCanvas();
        GameObject& viewObject = MakeRect("View", canvas.Owner(), {540, 960}, {600, 400});
        viewObject.AddComponent<UIImage>();
        view = &viewObject.AddComponent<UIScrollView>();
        view->vertical = false;
        GameObject& contentObject = world.CreateObject("Content");
        contentObject.GetTransform().SetParent(&viewObject.GetTransform(), false);
        content = &contentObject.AddComponent<RectTransform>();
        // The anchors pin the content to the view's left edge and stretch it over the view's
        // height. With the pivot on the left as well, anchoredPosition.x is the distance between
        // the two left edges: 0 at the start and negative once scrolled. The zero height in
        // sizeDelta adds nothing to the stretched 400 px.
        content->anchorMin = {0.0f, 0.0f};
        content->anchorMax = {0.0f, 1.0f};
        content->pivot = {0.0f, 0.5f};
        content->sizeDelta = {1800.0f, 0.0f};
        view->content = content;
        MakeButton("Item", contentObject, {300, 200}, {200, 200}, clicks);
        // Begin and end go into the journal with their x, so a test can check both their order and
        // where they happened; drags are only counted.
        view->onBeginDrag.AddListener([this](const PointerData& p) {
            journal.push_back("begin@" + std::to_string(int(p.position.x)));
        });
        view->onDrag.AddListener([this](const PointerData&) { ++drags; });
        view->onEndDrag.AddListener(
            [this](const PointerData& p) { journal.push_back("end@" + std::to_string(int(p.position.x))); });
    }

    UIScrollView* view = nullptr;
    RectTransform* content = nullptr;
    int clicks = 0;
    int drags = 0;
    std::vector<std::string> journal;
};

TEST_F(ScrollViewTest, DragRaisesItsEventsAndMovesTheContent) {
    EXPECT_FLOAT_EQ(view->HorizontalNormalizedPosition(), 0.0f);
    Pointer(Kind::Down, {700, 960});
    Pointer(Kind::Move, {705, 960}); // within the threshold: no drag yet
    EXPECT_TRUE(journal.empty());
    for (const float x : {650.0f, 550.0f, 400.0f}) {
        Pointer(Kind::Move, {x, 960});
    }
    // The drag is measured from where it began, past the threshold.
    EXPECT_NEAR(content->anchoredPosition.x, -250.0f, 1e-3f);
    // The content can travel 1800 - 600 = 1200 px, so 250 px to the left is 250 / 1200 of the way.
    EXPECT_NEAR(view->HorizontalNormalizedPosition(), 250.0f / 1200.0f, 1e-4f);
    EXPECT_TRUE(view->IsDragging());
    Pointer(Kind::Up, {400, 960});
    EXPECT_EQ(journal, (std::vector<std::string>{"begin@650", "end@400"}));
    // All three moves past the threshold count, including the one at x 650 that also raised the
    // begin event.
    EXPECT_EQ(drags, 3);
    EXPECT_FALSE(view->IsDragging());
    EXPECT_EQ(clicks, 0);
}

TEST_F(ScrollViewTest, ADragStartedOnAButtonScrollsInsteadOfClicking) {
    Drag({540, 960}, {340, 960});
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(journal.empty());
    // A tap on the button still clicks it (it moved 200 px left with the content).
    view->StopMovement();
    // The button's x is read from the content's present place, so the tap doesn't depend on how
    // far the drag really carried it.
    const float itemX = content->ScreenRect().x + 300.0f;
    Tap({itemX, 960});
    EXPECT_EQ(clicks, 1);
}

TEST_F(ScrollViewTest, GlidesAfterAFlingAndSpringsBackPastTheEdge) {
    Drag({800, 960}, {500, 960}, 3);
    const float released = content->anchoredPosition.x;
    EXPECT_LT(view->Velocity().x, 0.0f);
    world.RunFrame(kFrame);
    EXPECT_LT(content->anchoredPosition.x, released) << "inertia carries it on";
    // 600 frames are ample time for the glide to die out. The comparison after them is exact, so
    // the velocity has to end at zero and not merely become small.
    for (int i = 0; i < 600; ++i) {
        world.RunFrame(kFrame);
    }
    EXPECT_EQ(view->Velocity(), Vec2::Zero());

    // Pulled past the left end, it follows less than the pointer and comes back to the edge.
    view->SetHorizontalNormalizedPosition(0.0f);
    Drag({300, 960}, {600, 960});
    // The pointer moved 300 px to the right from the edge, so a position strictly between 0 and
    // 300 shows both that the pull is allowed and that it is damped.
    EXPECT_GT(content->anchoredPosition.x, 0.0f);
    EXPECT_LT(content->anchoredPosition.x, 300.0f);
    for (int i = 0; i < 120; ++i) {
        world.RunFrame(kFrame);
    }
    EXPECT_NEAR(content->anchoredPosition.x, 0.0f, 0.5f);
}

TEST_F(ScrollViewTest, NormalizedPositionPlacesTheContent) {
    view->SetHorizontalNormalizedPosition(1.0f);
    // Position 1 shows the content's right end: 600 - 1800 = -1200. Half of that range is -600.
    EXPECT_NEAR(content->anchoredPosition.x, -1200.0f, 1e-3f);
    view->SetHorizontalNormalizedPosition(0.5f);
    EXPECT_NEAR(content->anchoredPosition.x, -600.0f, 1e-3f);
    EXPECT_NEAR(view->HorizontalNormalizedPosition(), 0.5f, 1e-4f);
}

TEST(RectTransformTest, ResolvesAnchorsPivotAndScaleAgainstTheParent) {
    World world;
    GameObject& canvas = world.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    GameObject& panel = world.CreateObject("Panel");
    panel.GetTransform().SetParent(&canvas.GetTransform(), false);
    auto& panelRect = panel.AddComponent<RectTransform>();
    panelRect.Stretch(40.0f); // 1000 × 1840 at (40, 40)
    EXPECT_EQ(panelRect.ScreenRect(), (Rect{40.0f, 40.0f, 1000.0f, 1840.0f}));

    // One row of layout inputs and the screen rectangle they must give inside the panel.
    struct Case {
        Vec2 anchorMin, anchorMax, pivot, sizeDelta, position;
        Rect expected;
    };
    // The parent covers x 40 to 1040 and y 40 to 1880. In the top-left row the anchor is (40,
    // 1880), the offset moves it to (50, 1870), and the pivot puts the rectangle's top there, so
    // its bottom is 1870 - 100 = 1770. In the bar row the width is 1000 - 100 = 900 around x 540,
    // which starts at 90.
    const Case cases[] = {
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100}, {0, 0}, {440, 910, 200, 100}},
        {{0, 1}, {0, 1}, {0, 1}, {200, 100}, {10, -10}, {50, 1770, 200, 100}}, // top-left corner
        {{0, 0}, {1, 0}, {0.5f, 0}, {-100, 80}, {0, 20}, {90, 60, 900, 80}},   // stretched bar
        {{0.25f, 0}, {0.75f, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {290, 40, 500, 1840}},
    };
    GameObject& child = world.CreateObject("Child");
    child.GetTransform().SetParent(&panel.GetTransform(), false);
    auto& rect = child.AddComponent<RectTransform>();
    for (const Case& c : cases) {
        rect.anchorMin = c.anchorMin;
        rect.anchorMax = c.anchorMax;
        rect.pivot = c.pivot;
        rect.sizeDelta = c.sizeDelta;
        rect.anchoredPosition = c.position;
        EXPECT_EQ(rect.ScreenRect(), c.expected) << c.expected.x << "," << c.expected.y;
    }
    // Scale grows the element about its pivot; children inherit it.
    rect.anchorMin = rect.anchorMax = rect.pivot = {0.5f, 0.5f};
    rect.sizeDelta = {200, 100};
    rect.anchoredPosition = {0, 0};
    // The pivot is the centre, (540, 960), so doubling 200 × 100 gives 400 × 200 from (340, 860).
    // Size() stays at the unscaled 200 × 100.
    child.GetTransform().SetLocalScale({2.0f, 2.0f});
    EXPECT_EQ(rect.ScreenRect(), (Rect{340, 860, 400, 200}));
    EXPECT_EQ(rect.Size(), (Vec2{200, 100}));
}

TEST(UIImageTest, FillFractionIsClamped) {
    UIImage image;
    image.SetFillAmount(1.7f);
    EXPECT_FLOAT_EQ(image.FillAmount(), 1.0f);
    image.SetFillAmount(-0.2f);
    EXPECT_FLOAT_EQ(image.FillAmount(), 0.0f);
    image.SetFillAmount(0.25f);
    EXPECT_FLOAT_EQ(image.FillAmount(), 0.25f);
}

} // namespace
} // namespace eng
