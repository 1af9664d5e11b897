/*
 * Drives the accessibility settings by scripted taps and checks what they change in the stored
 * data, the widgets and the renderer. Each flow test joins script pieces into one text, and a
 * callback reads the live game and copies what it needs into locals, which are compared after the
 * run has ended. The last test needs no game and checks the contrast formula that the plate test
 * relies on.
 */
#include "app/flows/FlowFixture.h"

#include "engine/render/Renderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/data/GameData.h"
#include "game/data/Pref.h"
#include "game/ui/HighContrastHud.h"

namespace Torvik::Aeloria::test {
namespace {

using AccessibilityFlowTest = FlowFixture;

// The text ends with a line break, so further steps can be appended directly. Each dialog is
// waited for by name before something in it is tapped.
const std::string kOpenAccessibility = R"({"waitFor": "SettingsButton"}
{"tap": "SettingsButton"}
{"waitFor": "SettingDialog"}
{"wait": 0.5}
{"tap": "SettingsAccessibility"}
{"waitFor": "AccessibilityDialog"}
{"wait": 0.5}
)";

// From the settings: two steps up to 150 % and the high-contrast HUD on, each stored as it is
// chosen and in effect from the next frame; a step past the largest changes nothing.
TEST_F(AccessibilityFlowTest, TheTextSizeAndTheHighContrastHudAreStoredAndTakenAtOnce) {
    int percent = 0;
    bool highContrast = false;
    std::string stored;
    std::string shown;
    float scale = 0.0f;
    const FlowRun run = Play(kOpenAccessibility + R"({"tap": "TextLarger"}
{"tap": "TextLarger"}
{"tap": "TextLarger"}
{"tap": "HighContrastHud"}
{"wait": 0.1}
{"quit": true})",
                             [&](GameApp& game) {
                                 percent = GameData::Ins()->textSize;
                                 highContrast = GameData::Ins()->highContrastHud;
                                 stored = Pref::GetGameData();
                                 const eng::GameObject* value = game.GetWorld().FindObject("TextSizeValue");
                                 // A missing label gives an empty text, so the comparison below
                                 // fails instead of the callback crashing.
                                 shown = value ? value->GetComponent<eng::UIText>()->text : "";
                                 scale = game.GetWorld().FindService<eng::Renderer>()->TextScale();
                             });
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_EQ(percent, 150);
    EXPECT_TRUE(highContrast);
    // The search needs the two keys side by side, in this order and without spaces, so a new field
    // stored between them would fail it.
    EXPECT_NE(stored.find(R"("textSize":150,"highContrastHud":true)"), std::string::npos) << stored;
    EXPECT_EQ(shown, "150 %");
    EXPECT_FLOAT_EQ(scale, 1.5f);
}

// With the look on, every plate is shown behind its piece, covers it, and its texts read at 7:1
// or more against it.
TEST_F(AccessibilityFlowTest, TheHighContrastHudPutsSolidPlatesBehindItsPiecesAt7To1) {
    std::vector<std::string> problems;
    int plates = 0;
    const FlowRun run = Play(
        kOpenAccessibility + R"({"tap": "HighContrastHud"}
{"tap": "AccessibilityDone"}
{"waitFor": "AccessibilityDialog", "gone": true}
{"tap": "SettingsClose"}
{"waitFor": "SettingDialog", "gone": true}
)" + kToPlayButton +
            R"({"wait": 0.1}
{"quit": true})",
        [&](GameApp& game) {
            // A failed ASSERT leaves only this callback, not the test; the plate count then stays
            // 0 and is reported below as well.
            const std::vector<HighContrastHud*> looks = game.GetWorld().FindComponents<HighContrastHud>();
            ASSERT_EQ(looks.size(), 1u);
            for (const char* piece : {"Coin", "Score", "GoalMeter", "PauseButton"}) {
                const eng::GameObject* plate = game.GetWorld().FindObject(std::string(piece) + "Plate");
                const eng::GameObject* shown = game.GetWorld().FindObject(piece);
                if (!plate || !shown || !plate->ActiveInHierarchy()) {
                    problems.push_back(std::string(piece) + ": no plate shown");
                    continue;
                }
                // Counted before the cover check, so the total says how many plates are shown, not
                // how many fit.
                ++plates;
                const eng::Rect back = plate->GetComponent<eng::RectTransform>()->ScreenRect();
                const eng::Rect front = shown->GetComponent<eng::RectTransform>()->ScreenRect();
                // The plate must reach at least as far on all four sides: a piece at x 10 with
                // width 20 needs a plate that starts at 10 or less and ends at 30 or more.
                if (back.x > front.x || back.y > front.y || back.x + back.width < front.x + front.width ||
                    back.y + back.height < front.y + front.height) {
                    problems.push_back(std::string(piece) + ": the plate does not cover it");
                }
                // With any transparency the real contrast would depend on the scene behind the
                // plate, and the ratio measured below would not hold.
                EXPECT_EQ(plate->GetComponent<eng::UIImage>()->color.a, 1.0f) << piece;
            }
            for (const eng::Ref<eng::UIText>& text : looks.front()->texts) {
                const eng::UIText* live = text.Get();
                ASSERT_NE(live, nullptr);
                EXPECT_GE(HighContrastHud::ContrastRatio(live->color, HighContrastHud::kPlate), 7.0f)
                    << live->Owner().Name();
            }
        });
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_EQ(plates, 4);
    for (const std::string& problem : problems) {
        ADD_FAILURE() << problem;
    }
}

// The ratio is (lighter + 0.05) / (darker + 0.05) in relative luminance, so white on black gives
// 1.05 / 0.05 = 21. The lighter colour comes first in one call and second in the next, so the
// order of the arguments must not matter.
TEST(HighContrastHudTest, ContrastRatioFollowsWcag) {
    EXPECT_NEAR(HighContrastHud::ContrastRatio(eng::Color::White(), eng::Color::FromBytes(0, 0, 0)), 21.0f,
                0.01f);
    // #777777 on white: WCAG's own example of a pair just under 4.5:1.
    EXPECT_NEAR(HighContrastHud::ContrastRatio(eng::Color::FromBytes(0x77, 0x77, 0x77), eng::Color::White()),
                4.48f, 0.01f);
    EXPECT_GE(HighContrastHud::ContrastRatio(HighContrastHud::kText, HighContrastHud::kPlate), 7.0f);
}

} // namespace
} // namespace Torvik::Aeloria::test
