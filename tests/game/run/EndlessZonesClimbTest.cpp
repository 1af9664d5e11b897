/*
 * Checks that an endless climb takes its platforms, enemies and item swaps from the zone at the
 * height it has reached, and that the banner shows a zone on entry. The fixture fills the curve
 * and both zones before a test starts its run.
 */
#include "game/player/RunScene.h"

namespace Torvik::Aeloria::test {
namespace {

/// Gaps of 1 unit throughout; from height 10 the climb is in a zone of other platforms (the
/// scene's empty effect objects stand in for them), enemies and swaps.
class EndlessZonesClimb : public RunScene {
protected:
    EndlessZonesClimb() {
        EndlessCurve curve;
        curve.points.push_back({0.0f, {1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 1}});
        ChooseEndless(curve);
        EndlessZones& zones = levels->endlessZones;
        zones.blend = 4.0f;
        zones.zones.push_back({0.0f, "Low", "map", {{"platform", 1.0f}}, {}, {}});
        zones.zones.push_back({10.0f, "High", "map", {{"vfx", 1.0f}}, {"high-enemy"}, {{"bush", ""}}});
    }
};

TEST_F(EndlessZonesClimb, EachPlatformComesFromTheZoneAtItsHeight) {
    StartRun([](GameManager& manager) { manager.startingPlatform = 16; });
    const std::vector<eng::Json> placed = Events("platform_spawned");
    ASSERT_EQ(placed.size(), 17u);
    const float firstY = placed[0].value("y", 0.0f);
    // The height of the platform before decides: with gaps of 1, platforms 1 to 10 follow heights
    // 0 to 9 and are still low ones, while platform 11 follows height 10.
    for (std::size_t i = 1; i < placed.size(); ++i) {
        const float height = placed[i - 1].value("y", 0.0f) - firstY;
        EXPECT_EQ(placed[i].value("poolKey", ""), height < 10.0f ? "platform" : "vfx")
            << "platform " << i << " above height " << height;
    }
    // The run now holds the high zone's enemies and swaps; an item without a swap keeps its own
    // key.
    const LevelDataSO& definition = *run->LevelDefinition();
    EXPECT_EQ(definition.enemyPools, std::vector<std::string>{"high-enemy"});
    EXPECT_EQ(definition.ItemInPlaceOf("bush"), "");
    EXPECT_EQ(definition.ItemInPlaceOf("coin"), "coin");
    EXPECT_EQ(level->enemyPools, std::vector<std::string>{}) << "the shared definition is left as it was";
}

TEST_F(EndlessZonesClimb, TheBannerNamesAZoneOnceAsThePlayerClimbsIntoIt) {
    StartPlaying();
    const eng::Vec2 start = PlayerPosition();
    Throw({start.x, start.y + 5.0f}, {0.0f, 0.0f});
    Step();
    EXPECT_EQ(gui->ZoneBannerText(), "") << "the first zone is where the climb starts";
    Throw({start.x, start.y + 10.5f}, {0.0f, 0.0f});
    Step();
    EXPECT_EQ(gui->ZoneBannerText(), "High");
}

} // namespace
} // namespace Torvik::Aeloria::test
