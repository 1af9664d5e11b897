/*
 * Checks that text sizes keep to steps of 25 percent from 100 to 150, and that a size forced for
 * the session changes what Percent returns without touching the saved setting.
 */
#include "SaveDataFixture.h"

#include "game/data/TextSize.h"

namespace Torvik::Aeloria::testing {
namespace {

TEST(TextSizeTest, StepsStayWithinTheRangeAndOffStepSizesTakeTheNearestStep) {
    struct Case {
        int percent;
        int snapped;
        int larger;
        int smaller;
    };
    // Stepping starts from the snapped size: 112 is nearer to 100 and grows to 125, while 113
    // snaps to 125 and grows to 150. At either end a further step stays put.
    const Case cases[] = {
        {100, 100, 125, 100}, {125, 125, 150, 100}, {150, 150, 150, 125}, {112, 100, 125, 100},
        {113, 125, 150, 100}, {0, 100, 125, 100},   {999, 150, 150, 125},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.percent);
        EXPECT_EQ(TextSize::Snapped(c.percent), c.snapped);
        EXPECT_EQ(TextSize::Stepped(c.percent, true), c.larger);
        EXPECT_EQ(TextSize::Stepped(c.percent, false), c.smaller);
    }
}

using TextSizeSave = SaveDataFixture;

TEST_F(TextSizeSave, ASaveFromBeforeTheSettingReadsAsTheLaidOutSizeAndTheSessionFlagStoresNothing) {
    Pref::SetGameData(R"({"coin":9,"musicVol":0.5})");
    Pref::SetIsFirstTime(false);
    data->LoadLocal();
    EXPECT_EQ(data->coin, 9);
    EXPECT_EQ(data->textSize, 100);
    EXPECT_FALSE(data->highContrastHud);
    EXPECT_EQ(TextSize::Percent(), 100);

    TextSize::ForceForSession(150);
    EXPECT_EQ(TextSize::Percent(), 150);
    EXPECT_EQ(data->textSize, 100);
    // Zero lifts the forced size, and Percent follows the saved setting again.
    TextSize::ForceForSession(0);
    EXPECT_EQ(TextSize::Percent(), 100);
}

} // namespace
} // namespace Torvik::Aeloria::testing
