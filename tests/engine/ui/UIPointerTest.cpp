/*
 * Feeds pointer and key events into a world frame by frame and checks which buttons they reach. A
 * button made by the fixture raises a counter of the test when it is clicked, and counters are
 * never reset, so an expected value includes the earlier clicks of that test. `Tap` runs one frame
 * for the press and one for the release, while tests that need several events in one frame inject
 * them directly. Events that the UI does not claim are looked for in `WorldPointerEvents`.
 */
#include "UIFixture.h"

#include "engine/ui/UIText.h"

namespace eng {
namespace {

using test::UIFixture;
using Kind = PointerEvent::Kind;

class UIPointerTest : public UIFixture {};

TEST_F(UIPointerTest, ClickReachesOnlyTheFrontMostButton) {
    Canvas& back = MakeCanvas(0);
    Canvas& front = MakeCanvas(5);
    int underCanvas = 0;
    int earlierSibling = 0;
    int laterSibling = 0;
    // The higher sorting order is in front even though it was made first.
    MakeButton("Behind", back.Owner(), {540, 960}, {400, 200}, underCanvas);
    MakeButton("Earlier", front.Owner(), {540, 960}, {300, 150}, earlierSibling);
    // The three buttons share a centre and have half widths of 200, 150 and 100. So 130 px to the
    // right is past "Later" but inside "Earlier", and 180 px is inside "Behind" alone. Between
    // siblings on one canvas the one made later is in front.
    MakeButton("Later", front.Owner(), {540, 960}, {200, 100}, laterSibling);

    Tap({540, 960});
    EXPECT_EQ(laterSibling, 1);
    EXPECT_EQ(earlierSibling, 0);
    EXPECT_EQ(underCanvas, 0);

    Tap({540 + 130, 960}); // outside "Later", inside "Earlier"
    EXPECT_EQ(earlierSibling, 1);
    Tap({540 + 180, 960}); // only "Behind" is there
    EXPECT_EQ(underCanvas, 1);
    EXPECT_EQ(laterSibling, 1);
}

TEST_F(UIPointerTest, APaddedPictureTakesTapsPastItsEdgesButNotPastThePadding) {
    Canvas& canvas = MakeCanvas();
    int clicks = 0;
    UIButton& button = MakeButton("Small", canvas.Owner(), {540, 960}, {100, 100}, clicks);
    // The button reaches 50 px from its centre and the padding adds 22, so taps count up to 72 px
    // away: 70 hits and 75 misses.
    button.targetGraphic->raycastPadding = 22.0f;
    Tap({540 + 70, 960}); // 20 px past the right edge
    Tap({540, 960 - 70}); // and past the foot
    EXPECT_EQ(clicks, 2);
    Tap({540 + 75, 960}); // beyond the padding
    EXPECT_EQ(clicks, 2);
}

TEST_F(UIPointerTest, ClickNeedsDownAndUpOnTheSameButton) {
    Canvas& canvas = MakeCanvas();
    int left = 0;
    int right = 0;
    MakeButton("Left", canvas.Owner(), {300, 960}, {200, 200}, left);
    UIButton& button = MakeButton("Right", canvas.Owner(), {800, 960}, {200, 200}, right);

    // The press starts on one button and ends on the other. Neither may count it: the first was
    // not released on, the second was not pressed.
    Pointer(Kind::Down, {300, 960});
    Pointer(Kind::Move, {800, 960});
    Pointer(Kind::Up, {800, 960});
    EXPECT_EQ(left, 0);
    EXPECT_EQ(right, 0) << "the press began elsewhere";

    // Press and release are sent apart here, because the pressed state and the tint can only be
    // seen in between.
    Pointer(Kind::Down, {800, 960});
    EXPECT_TRUE(button.IsPressed());
    EXPECT_NE(button.targetGraphic->DrawnColor(), Color::White()) << "pressed buttons are tinted";
    Pointer(Kind::Up, {800, 960});
    EXPECT_FALSE(button.IsPressed());
    EXPECT_EQ(right, 1);

    button.SetInteractable(false);
    Tap({800, 960});
    EXPECT_EQ(right, 1);
    button.SetInteractable(true);
    // The button takes presses again, but the listener that raised the counter is gone, so the tap
    // changes nothing.
    button.onClick.RemoveAllListeners();
    Tap({800, 960});
    EXPECT_EQ(right, 1);
}

TEST_F(UIPointerTest, LabelsPressTheirButtonAndHiddenUiTakesNothing) {
    Canvas& canvas = MakeCanvas();
    int clicks = 0;
    UIButton& button = MakeButton("Button", canvas.Owner(), {540, 960}, {300, 120}, clicks);
    GameObject& label = world.CreateObject("Label");
    label.GetTransform().SetParent(&button.GetTransform(), false);
    auto& text = label.AddComponent<UIText>("Play");
    text.raycastTarget = true; // even a hittable label hands the press to its button

    Tap({540, 960});
    EXPECT_EQ(clicks, 1);

    button.Owner().SetActive(false);
    Tap({540, 960});
    EXPECT_EQ(clicks, 1);
    // Asks for the hit directly: with its button inactive the label must not be found either,
    // although it is a raycast target itself.
    EXPECT_EQ(ui.Raycast(world, {540, 960}), nullptr);
    button.Owner().SetActive(true);
    Tap({540, 960});
    EXPECT_EQ(clicks, 2);
}

TEST_F(UIPointerTest, UiInFrontOfTheWorldKeepsItsPointerEvents) {
    Canvas& canvas = MakeCanvas();
    int clicks = 0;
    MakeButton("Button", canvas.Owner(), {540, 200}, {400, 200}, clicks);

    Pointer(Kind::Down, {540, 200});
    EXPECT_TRUE(ui.WorldPointerEvents().empty());
    // The button spans y from 100 to 300, so this is far outside it. Where the press began decides
    // who gets the later events of that pointer.
    Pointer(Kind::Move, {540, 1500}); // still the button's press, even off the button
    EXPECT_TRUE(ui.WorldPointerEvents().empty());
    Pointer(Kind::Up, {540, 1500});
    EXPECT_TRUE(ui.WorldPointerEvents().empty());
    // This query goes by position alone: it is true over the button although no press is going on.
    EXPECT_TRUE(ui.IsPointerOverUI(world, Screen::ToPointer({540, 200})));

    // A new press that starts off the UI goes to the world, with its position in pointer
    // coordinates and not in screen ones.
    Pointer(Kind::Down, {540, 1500});
    ASSERT_EQ(ui.WorldPointerEvents().size(), 1u);
    EXPECT_EQ(ui.WorldPointerEvents()[0].position, Screen::ToPointer({540, 1500}));
    EXPECT_FALSE(ui.IsPointerOverUI(world, Screen::ToPointer({540, 1500})));
}

TEST_F(UIPointerTest, FingersPressButtonsIndependently) {
    Canvas& canvas = MakeCanvas();
    int left = 0;
    int right = 0;
    MakeButton("Left", canvas.Owner(), {200, 300}, {200, 200}, left);
    MakeButton("Right", canvas.Owner(), {880, 300}, {200, 200}, right);
    // Three events wait for one frame and must be handled in order. The ids keep the fingers
    // apart, so lifting finger 1 clicks "Left" while finger 2 stays down.
    input.InjectPointer({Kind::Down, 1, Screen::ToPointer({200, 300})});
    input.InjectPointer({Kind::Down, 2, Screen::ToPointer({880, 300})});
    input.InjectPointer({Kind::Up, 1, Screen::ToPointer({200, 300})});
    world.RunFrame(kFrame);
    EXPECT_EQ(left, 1);
    EXPECT_EQ(right, 0);
    // Finger 2 was pressed in the earlier frame, and its press must have outlived the other
    // finger's release.
    input.InjectPointer({Kind::Up, 2, Screen::ToPointer({880, 300})});
    world.RunFrame(kFrame);
    EXPECT_EQ(right, 1);
}

TEST_F(UIPointerTest, SpaceOrEnterPressesTheMainButtonInFront) {
    Canvas& screen = MakeCanvas(0);
    int play = 0;
    int other = 0;
    MakeButton("Other", screen.Owner(), {540, 400}, {200, 100}, other);
    MakeButton("Play", screen.Owner(), {540, 960}, {300, 150}, play).isMainButton = true;
    // The release gets a frame of its own, so that the next call counts as a new press and not as
    // a key still held.
    const auto press = [&](Key key) {
        input.InjectKey(key, true);
        world.RunFrame(kFrame);
        input.InjectKey(key, false);
        world.RunFrame(kFrame);
    };
    press(Key::Space);
    press(Key::Enter);
    EXPECT_EQ(play, 2);
    EXPECT_EQ(other, 0);

    // A dialog over the screen: its dim takes the hits, so only its own main button is reached.
    Canvas& dialog = MakeCanvas(10);
    GameObject& dim = MakeRect("Dim", dialog.Owner(), {540, 960}, {1080, 1920});
    // The image is what makes the rectangle take hits. At 1080 by 1920 around its centre it covers
    // "Play" completely.
    dim.AddComponent<UIImage>();
    int resume = 0;
    // The parent is the dim, which is centred on the same point as the canvas, so the coordinates
    // mean the same as on the canvas itself.
    UIButton& resumeButton = MakeButton("Resume", dim, {540, 700}, {300, 150}, resume);
    press(Key::Enter);
    EXPECT_EQ(play, 2) << "covered by the dialog's dim";
    EXPECT_EQ(resume, 0) << "not the dialog's main button";
    resumeButton.isMainButton = true;
    press(Key::Enter);
    EXPECT_EQ(resume, 1);
    resumeButton.SetInteractable(false);
    press(Key::Enter);
    EXPECT_EQ(resume, 1);
    EXPECT_EQ(play, 2) << "a switched-off main button does not hand the key to one behind";

    // "Play" goes from 2 to 3 with the next key, so the presses made while it was covered are not
    // caught up on.
    dialog.Owner().SetActive(false);
    press(Key::Space);
    EXPECT_EQ(play, 3) << "the dialog gone, the screen's own main button again";
    input.InjectKey(Key::Left, true);
    world.RunFrame(kFrame);
    EXPECT_EQ(play, 3) << "other keys press nothing";
}

} // namespace
} // namespace eng
