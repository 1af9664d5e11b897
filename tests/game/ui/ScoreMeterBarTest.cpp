/*
 * Checks where the score meter puts its star marks and which of them light up. Placement tests
 * build a separate bar with a round width and run a frame, since the bar places its marks when it
 * first runs and takes the star shares from the level manager. The HUD test compares screen
 * positions with the fill, and the last test drives UpdateStars directly.
 */
#include "GUIManagerFixture.h"

#include "engine/ui/UIImage.h"
#include "game/ui/ScoreMeterBar.h"

#include <vector>

namespace Torvik::Aeloria::test {
namespace {

using ScoreMeterBarTest = GUIManagerFixture;

/// A bar of its own under the HUD's level manager: a holder `width` px wide with `marks` marks
/// at height 7.
ScoreMeterBar& MakeBar(eng::World& world, float width, int marks) {
    ScoreMeterBar* bar = nullptr;
    // Holder, bar and marks are put together inside one Build call, so the bar has its width and
    // its full list of marks before its first frame. The world owns the objects, and the returned
    // reference is good only while they live.
    world.Build([&] {
        eng::GameObject& holder = world.CreateObject("Holder");
        eng::RectTransform::Place(holder.AddComponent<eng::RectTransform>(), {0.0f, 0.0f}, {0.0f, 0.0f},
                                  {width, 50.0f});
        bar = &holder.AddComponent<ScoreMeterBar>();
        bar->holderRect = holder.GetComponent<eng::RectTransform>();
        bar->activeStar = "art/ui/star_active.svg";
        for (int i = 0; i < marks; ++i) {
            eng::GameObject& mark = world.CreateObject("Mark" + std::to_string(i));
            mark.GetTransform().SetParent(&holder.GetTransform(), false);
            mark.AddComponent<eng::RectTransform>().anchoredPosition = {0.0f, 7.0f};
            bar->starImgs.emplace_back(&mark.AddComponent<eng::UIImage>());
        }
    });
    return *bar;
}

// Marks start at x 0, so a result of all zeros means that the bar placed none.
std::vector<float> MarksX(const ScoreMeterBar& bar) {
    std::vector<float> xs;
    for (const eng::Ref<eng::UIImage>& mark : bar.starImgs) {
        xs.push_back(mark->Owner().GetComponent<eng::RectTransform>()->anchoredPosition.x);
    }
    return xs;
}

TEST_F(ScoreMeterBarTest, MarksSitAtTheStarSharesOfTheWidthPlusTheShiftWhenTheBarFirstRuns) {
    // Shares 1 - 0.6, 0.6 and 0.9 of a 400 px meter, each 0.15 x 400 further right.
    ScoreMeterBar& bar = MakeBar(world, 400.0f, 3);
    world.RunFrame(kFrame);
    const std::vector<float> xs = MarksX(bar);
    // The shift is 0.15 x 400 = 60. The marks land at 0.4 x 400 + 60 = 220, 0.6 x 400 + 60 = 300
    // and 0.9 x 400 + 60 = 420.
    EXPECT_NEAR(xs[0], 220.0f, 1e-3f);
    EXPECT_NEAR(xs[1], 300.0f, 1e-3f);
    EXPECT_NEAR(xs[2], 420.0f, 1e-3f);
    // Placement changes x alone; the height of 7 set by MakeBar has to survive.
    EXPECT_EQ(bar.starImgs[2]->Owner().GetComponent<eng::RectTransform>()->anchoredPosition.y, 7.0f);
}

TEST_F(ScoreMeterBarTest, FewerThanThreeMarksOrNoLevelManagerPlaceNone) {
    ScoreMeterBar& two = MakeBar(world, 400.0f, 2);
    world.RunFrame(kFrame);
    // With two marks the bar leaves both where they are instead of placing the ones it has.
    EXPECT_EQ(MarksX(two), (std::vector<float>{0.0f, 0.0f}));

    // The second half has enough marks but no level manager. A frame runs after the destruction so
    // that the manager is gone before the new bar first runs.
    world.Destroy(levels->Owner());
    world.RunFrame(kFrame);
    ScoreMeterBar& three = MakeBar(world, 400.0f, 3);
    world.RunFrame(kFrame);
    EXPECT_EQ(MarksX(three), (std::vector<float>{0.0f, 0.0f, 0.0f}));
}

TEST_F(ScoreMeterBarTest, OnTheHudTheMarksLandOnTheFillsThresholds) {
    const eng::Rect fill = Named("MeterFill").GetComponent<eng::RectTransform>()->ScreenRect();
    const float shares[] = {0.4f, 0.6f, 0.9f};
    for (int i = 0; i < 3; ++i) {
        const std::string mark = "Star" + std::to_string(i + 1);
        // Compares in screen space, so the bar's shift and the HUD's layout must together bring
        // each mark's centre onto its share of the fill, to within half a pixel.
        EXPECT_NEAR(CentreOf(mark).x, fill.x + shares[i] * fill.width, 0.5f) << mark;
        EXPECT_NEAR(CentreOf(mark).y, fill.y + fill.height * 0.5f, 0.5f) << mark;
    }
}

TEST_F(ScoreMeterBarTest, OnlyTheMarkOfANewHigherCountLights) {
    ScoreMeterBar& bar = *gui->meterBar;
    const std::string inactive = bar.starImgs[0]->Image();
    // Lit means showing the bar's active sprite, in the order of starImgs.
    const auto lit = [&] {
        std::vector<bool> on;
        for (const eng::Ref<eng::UIImage>& mark : bar.starImgs) {
            on.push_back(mark->Image() == bar.activeStar);
        }
        return on;
    };
    bar.UpdateStars(0);
    EXPECT_EQ(lit(), (std::vector<bool>{false, false, false}));
    bar.UpdateStars(2);
    EXPECT_EQ(lit(), (std::vector<bool>{false, true, false})) << "a jump lights only the new count's mark";
    EXPECT_EQ(bar.starImgs[0]->Image(), inactive);
    bar.UpdateStars(3);
    bar.UpdateStars(2);
    bar.UpdateStars(1);
    // Going to 3 added the third mark. The calls with 2 and 1 change nothing: lower counts neither
    // switch marks off nor light the first one, and the highest count stays on record.
    EXPECT_EQ(lit(), (std::vector<bool>{false, true, true}));
    EXPECT_EQ(bar.LastStar(), 3);
}

} // namespace
} // namespace Torvik::Aeloria::test
