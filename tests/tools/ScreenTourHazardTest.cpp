#if defined(AELORIA_HAS_SCREEN_TOUR)

#include "tools/screens/HazardContrast.h"
#include "tools/screens/ScreenTour.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace Torvik::Aeloria::test {
namespace {

/// The climbs' screens in play: not those under a dialog (it dims the world on purpose) nor the
/// second-long cross-fades between two zones' backdrops.
bool IsSteadyClimb(const std::string& screen) {
    return screen.find("_over") == std::string::npos && screen.find("game_over") == std::string::npos &&
           screen.find("_begins") == std::string::npos;
}

// Every hazard on the climbs' screens, as a deuteranope and as a protanope see it, stands out
// from the platform and backdrop around it by WCAG's 3:1 for graphical objects.
TEST(ScreenTourHazardTest, EveryHazardStandsOutFromAroundItForRedGreenDichromats) {
    ScreenTour tour({}, {"--size", "540x960"});
    std::vector<std::string> faint;
    int measured = 0;
    tour.Watch([&](GameApp& game, const std::string& screen) {
        if (!IsSteadyClimb(screen)) {
            return;
        }
        for (const HazardContrast::Finding& found : HazardContrast::Measure(game)) {
            ++measured;
            if (found.contrast < HazardContrast::kLeastContrast) {
                char line[160];
                std::snprintf(line, sizeof line, "%s %s %s %.2f:1", screen.c_str(), found.hazard.c_str(),
                              HazardContrast::Name(found.deficiency), static_cast<double>(found.contrast));
                faint.emplace_back(line);
            }
        }
    });
    EXPECT_EQ(tour.RunClimbs(), 0);
    EXPECT_GE(measured, 20) << "the climbs show hazards of several kinds";
    std::string named;
    for (const std::string& line : faint) {
        named += "\n  " + line;
    }
    EXPECT_TRUE(faint.empty()) << "hazards too faint:" << named;
}

} // namespace
} // namespace Torvik::Aeloria::test

#endif
