#include "app/flows/FlowFixture.h"
#include "app/flows/MainScreens.h"

#include "app/ui/UiKit.h"
#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIGraphic.h"
#include "engine/ui/UISlider.h"

#include <algorithm>
#include <functional>

namespace Torvik::Aeloria::test {
namespace {

/// The smallest touch target a thumb hits reliably, in density-independent px.
constexpr float kMinTargetDp = 48.0f;

struct PhoneDensity {
    int width;
    int height;
    /// Physical px per dp (the browser's device pixel ratio).
    float pixelRatio;
};

/// Phones from the smallest to the largest screen the game is laid out for, each at the pixel
/// ratio that makes it narrowest in dp.
constexpr PhoneDensity kDensityPhones[] = {
    {720, 1280, 2.0f}, {1080, 1920, 3.0f}, {1080, 2400, 3.0f}, {1170, 2532, 3.0f}, {1440, 3120, 4.0f},
};

/// Physical px per logical px: the width fills the screen unless the screen is too tall or too
/// wide for the logical one, which then fits inside it.
float PhysicalPerLogical(const PhoneDensity& phone) {
    const float logicalHeight = eng::Screen::HeightFor(phone.width, phone.height);
    return std::min(static_cast<float>(phone.width) / eng::Screen::kWidth,
                    static_cast<float>(phone.height) / logicalHeight);
}

float LogicalPxPerDp(const PhoneDensity& phone) {
    return phone.pixelRatio / PhysicalPerLogical(phone);
}

TEST(TouchTargetSize, TheKitsSmallestTargetIsAThumbWideOnEveryPhone) {
    for (const PhoneDensity& phone : kDensityPhones) {
        EXPECT_GE(UiKit::kMinTouchTarget, kMinTargetDp * LogicalPxPerDp(phone) - 0.01f)
            << phone.width << " x " << phone.height << " at " << phone.pixelRatio;
    }
}

/// Every screen and dialog, visited on the smallest phone with a notch and a gesture bar: no
/// button or slider under a thumb's width.
class TouchTargetTest : public FlowFixture {
protected:
    struct Small {
        std::string name;
        eng::Rect rect;
    };

    /// The buttons and sliders that take taps over less than a thumb's width or height while the
    /// script's last screen shows.
    std::vector<Small> SmallTargets(const std::string& script,
                                    const std::function<void(GameApp&)>& setUp = {}) {
        std::vector<Small> small;
        const float minimum = kMinTargetDp * LogicalPxPerDp(kDensityPhones[0]) - 0.01f;
        const auto measure = [&](const eng::GameObject& owner) {
            const auto* rect = owner.GetComponent<eng::RectTransform>();
            if (!owner.ActiveInHierarchy() || !rect) {
                return;
            }
            const auto* picture = owner.GetComponent<eng::UIGraphic>();
            const eng::Rect drawn = rect->ScreenRect();
            const eng::Rect area = picture ? picture->HitRect(drawn) : drawn;
            if (area.width < minimum || area.height < minimum) {
                small.push_back({owner.Name(), area});
            }
        };
        const FlowRun run = Play(
            script,
            [&](GameApp& game) {
                for (const eng::UIButton* button : game.GetWorld().FindComponents<eng::UIButton>()) {
                    measure(button->Owner());
                }
                for (const eng::UISlider* slider : game.GetWorld().FindComponents<eng::UISlider>()) {
                    measure(slider->Owner());
                }
            },
            setUp);
        EXPECT_EQ(run.exitCode, 0);
        return small;
    }
};

TEST_F(TouchTargetTest, NoButtonOrSliderIsSmallerThanAThumbOnTheSmallestPhone) {
    screenWidth = kDensityPhones[0].width;
    screenHeight = kDensityPhones[0].height;
    safeArea = {0.0f, 140.0f, 0.0f, 100.0f};
    for (const auto& [what, script, setUp] : MainScreens()) {
        for (const Small& button : SmallTargets(script, setUp)) {
            ADD_FAILURE() << what << ": " << button.name << " is " << button.rect.width << " x "
                          << button.rect.height << " logical px";
        }
        std::filesystem::remove_all(dataDir);
    }
}

} // namespace
} // namespace Torvik::Aeloria::test
