/*
 * Checks that a button behaviour finds the UIButton on its own object during its first frame and
 * from then on turns that button's clicks into OnButtonClick calls, and that it copes with an
 * object that has no button.
 */
#include "framework/dialogs/BtnBase.h"
#include "engine/core/World.h"
#include "engine/ui/UIButton.h"

#include <gtest/gtest.h>

namespace Torvik::Veilbox {
namespace {

struct CountingBtn : BtnBase {
    int clicks = 0;
    void OnButtonClick() override { ++clicks; }
};

TEST(BtnBaseTest, ClicksOfTheButtonOnItsObjectReachOnButtonClickFromTheFirstFrame) {
    eng::World world;
    eng::GameObject& object = world.CreateObject("Btn");
    eng::UIButton& button = object.AddComponent<eng::UIButton>();
    CountingBtn& btn = object.AddComponent<CountingBtn>();
    // Clicked before a frame has run, so nothing is listening yet.
    button.onClick.Invoke();
    EXPECT_EQ(btn.clicks, 0) << "bound on the first frame";
    world.RunFrame(0.016);
    EXPECT_EQ(btn.button.Get(), &button);
    button.onClick.Invoke();
    EXPECT_EQ(btn.clicks, 1);
}

TEST(BtnBaseTest, WithoutAButtonNothingIsBound) {
    eng::World world;
    CountingBtn& btn = world.CreateObject("Bare").AddComponent<CountingBtn>();
    world.RunFrame(0.016);
    EXPECT_EQ(btn.button.Get(), nullptr);
}

} // namespace
} // namespace Torvik::Veilbox
