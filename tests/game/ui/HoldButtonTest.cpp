/*
 * Sends pointer events to the HUD's left and right controls and checks what the game pad reports
 * as held. Each event carries a finger id, so two fingers can hold both sides independently. The
 * other tests cover a control that is switched off or disabled in mid-hold, which must release its
 * side without waiting for the finger.
 */
#include "GUIManagerFixture.h"

#include "game/ui/HoldButton.h"

namespace Torvik::Aeloria::test {
namespace {

using Kind = eng::PointerEvent::Kind;
using HoldButtonTest = GUIManagerFixture;

TEST_F(HoldButtonTest, EachControlHoldsItsSideWhilePressed) {
    Pointer(Kind::Down, CentreOf("LeftControl"), 1);
    EXPECT_TRUE(pad->CanMoveLeft());
    EXPECT_FALSE(pad->CanMoveRight());
    Pointer(Kind::Down, CentreOf("RightControl"), 2);
    EXPECT_TRUE(pad->CanMoveLeft()) << "two fingers hold both";
    EXPECT_TRUE(pad->CanMoveRight());
    Pointer(Kind::Up, CentreOf("LeftControl"), 1);
    EXPECT_FALSE(pad->CanMoveLeft());
    EXPECT_TRUE(pad->CanMoveRight());
    Pointer(Kind::Up, CentreOf("RightControl"), 2);
    EXPECT_FALSE(pad->CanMoveRight());
}

TEST_F(HoldButtonTest, AControlSwitchedOffWhileHeldLetsGo) {
    Pointer(Kind::Down, CentreOf("RightControl"), 1);
    ASSERT_TRUE(pad->CanMoveRight());
    eng::GameObject& right = Named("RightControl");
    right.SetActive(false);
    EXPECT_FALSE(pad->CanMoveRight());
    EXPECT_FALSE(right.GetComponent<HoldButton>()->IsHeld());

    // Its finger's release later changes nothing, and it holds again once back.
    Pointer(Kind::Up, CentreOf("LeftControl"), 1);
    // The finger was lifted over the other control while this one was inactive. A fresh press must
    // therefore work without any hold left over.
    right.SetActive(true);
    Pointer(Kind::Down, CentreOf("RightControl"), 1);
    EXPECT_TRUE(pad->CanMoveRight());
}

TEST_F(HoldButtonTest, ADisabledComponentLetsGoOnce) {
    HoldButton& left = *Named("LeftControl").GetComponent<HoldButton>();
    int releases = 0;
    // Counts only the callbacks that report a release. Disabling twice with an enable between must
    // give 1, because after the first disable nothing is held any more.
    left.onHeld.AddListener([&releases](bool held) { releases += held ? 0 : 1; });
    Pointer(Kind::Down, CentreOf("LeftControl"), 3);
    left.SetEnabled(false);
    left.SetEnabled(true);
    left.SetEnabled(false);
    EXPECT_FALSE(pad->CanMoveLeft());
    EXPECT_EQ(releases, 1);
}

} // namespace
} // namespace Torvik::Aeloria::test
