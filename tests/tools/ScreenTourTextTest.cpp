#if defined(AELORIA_HAS_SCREEN_TOUR)

#include "tools/screens/ScreenTour.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/UIText.h"

#include <gtest/gtest.h>

namespace Torvik::Aeloria::test {
namespace {

/// The texts drawn on the screen just taken: active, visible and not empty.
std::vector<const eng::UIText*> DrawnTexts(const eng::World& world) {
    std::vector<const eng::UIText*> drawn;
    for (const eng::UIText* text : world.FindComponents<eng::UIText>()) {
        if (text->Owner().ActiveInHierarchy() && text->IsEnabled() && !text->text.empty() &&
            text->color.a > 0.0f) {
            drawn.push_back(text);
        }
    }
    return drawn;
}

// The whole walk of the menu, every dialog and the HUD at the largest text size: any text that
// has to spill out of its box, even shrunk back to its laid-out size, is named with its screen.
TEST(ScreenTourTextTest, EveryTextOfEveryScreenFitsItsBoxAtTheLargestTextSize) {
    ScreenTour tour({}, {"--size", "540x960", "--text-size", "150"});
    std::vector<std::string> spilling;
    int grown = 0;
    tour.Watch([&](GameApp& game, const std::string& screen) {
        for (const eng::UIText* text : DrawnTexts(game.GetWorld())) {
            const eng::TextFit& fit = text->LastFit();
            if (!fit.fits) {
                spilling.push_back(screen + ": " + text->Owner().Name() + " \"" + text->text + "\"");
            }
            grown += fit.size > text->fontSize * 1.25f ? 1 : 0;
        }
    });
    EXPECT_EQ(tour.RunScreensWithTexts(), 0);
    std::string named;
    for (const std::string& text : spilling) {
        named += "\n  " + text;
    }
    EXPECT_TRUE(spilling.empty()) << "texts larger than their boxes:" << named;
    EXPECT_GT(grown, 100) << "most texts have room to be drawn larger";
}

} // namespace
} // namespace Torvik::Aeloria::test

#endif
