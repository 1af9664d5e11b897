/*
 * Checks which dialog the back key closes when one or two are showing. Each test opens dialogs
 * through the manager in a world with an input service, injects key presses and steps frames,
 * since the key is looked at once a frame. A press is allowed if a showing dialog permits it, yet
 * what closes is the one in front.
 */
#include "DialogTestKit.h"

#include "engine/input/Input.h"

#include <gtest/gtest.h>

namespace Torvik::Veilbox::test {
namespace {

constexpr double kFrame = 0.016;

/// Presses and releases the back key over one frame each.
void PressBack(DialogWorld& dw, eng::Input& input) {
    // The release gets a frame of its own, so that the next call counts as a new press and not as
    // a key held down.
    input.InjectKey(eng::Key::Back, true);
    dw.world.RunFrame(kFrame);
    input.InjectKey(eng::Key::Back, false);
    dw.world.RunFrame(kFrame);
}

TEST(DialogBackKey, ClosesTheDialogInFrontOnlyWhileAShowingDialogAllowsIt) {
    struct Case {
        const char* what;
        bool frontEscape;
        bool behindEscape;
        bool frontCloses;
    };
    // In the second row the front dialog refuses but the one behind allows it, and the front one
    // still closes: the permission may come from either, the target is the current one.
    const Case cases[] = {
        {"front allows", true, true, true},
        {"front refuses, the one behind allows", false, true, true},
        {"neither allows", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DialogWorld dw;
        eng::Input& input = dw.world.AddService<eng::Input>();
        const eng::Ref<ProbeDialog> behind = dw.Open(DialogType::Quest, ShowType::NOT_SHOW_WHEN_OTHER_ACTIVE);
        behind->enableEscape = c.behindEscape;
        // OVER_CURRENT leaves the first dialog showing, so that its own escape setting takes part.
        const eng::Ref<ProbeDialog> front = dw.Open(DialogType::Reward, ShowType::OVER_CURRENT);
        front->enableEscape = c.frontEscape;
        dw.world.RunFrame(kFrame);

        PressBack(dw, input);
        EXPECT_EQ(!front.IsAlive(), c.frontCloses);
        ASSERT_TRUE(behind);
        EXPECT_TRUE(behind->IsShowing());
        EXPECT_EQ(dw.manager->current.Get(), c.frontCloses ? behind.Get() : front.Get());
    }
}

TEST(DialogBackKey, AnOnlyDialogWithEscapeClearedStaysOpen) {
    DialogWorld dw;
    eng::Input& input = dw.world.AddService<eng::Input>();
    const eng::Ref<ProbeDialog> only = dw.Open(DialogType::Quest, ShowType::NOT_SHOW_WHEN_OTHER_ACTIVE);
    only->enableEscape = false;
    dw.world.RunFrame(kFrame);

    PressBack(dw, input);
    ASSERT_TRUE(only);
    EXPECT_TRUE(only->IsShowing());
    EXPECT_TRUE(dw.manager->IsShowing(DialogType::Quest));
}

TEST(DialogBackKey, OnePressClosesOneDialogEvenWhenTheOneBehindChecksLater) {
    DialogWorld dw;
    eng::Input& input = dw.world.AddService<eng::Input>();
    // The front dialog is made first, so it checks the key before the one that comes back.
    auto* front = static_cast<ProbeDialog*>(dw.manager->GetDialog(DialogType::Reward));
    const eng::Ref<ProbeDialog> behind = dw.Open(DialogType::Quest, ShowType::NOT_SHOW_WHEN_OTHER_ACTIVE);
    // The raw pointer is no use once the dialog is destroyed; the handle can still be asked
    // whether it lives.
    const eng::Ref<ProbeDialog> frontRef(front);
    dw.manager->Show(front, ShowType::OVER_CURRENT);
    dw.world.RunFrame(kFrame);

    // Closing the front dialog makes the other one current within the same frame, and that one
    // checks the key afterwards while the press is still new. It must not close on the same press,
    // so the state is checked before the key is released.
    input.InjectKey(eng::Key::Back, true);
    dw.world.RunFrame(kFrame);
    EXPECT_FALSE(frontRef.IsAlive());
    ASSERT_TRUE(behind);
    EXPECT_TRUE(behind->IsShowing());
    EXPECT_EQ(dw.manager->current.Get(), behind.Get());

    input.InjectKey(eng::Key::Back, false);
    dw.world.RunFrame(kFrame);
    PressBack(dw, input);
    EXPECT_FALSE(behind.IsAlive()) << "the next press closes the next one";
    EXPECT_FALSE(dw.manager->IsShowing());
}

} // namespace
} // namespace Torvik::Veilbox::test
