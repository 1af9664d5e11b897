/*
 * Plays StarFill's lighting of stars in simulated time and checks it through one short string. The
 * fixture builds three marks that start gold, Fill begins a run, Wait moves the world on in small
 * frames, and Marks turns the pictures into '*' and '.' for comparison.
 */
#include "game/ui/StarFill.h"

#include "engine/core/World.h"
#include "engine/ui/UIImage.h"

#include <gtest/gtest.h>

namespace Torvik::Aeloria {
namespace {

/// Three star marks on a result dialog, all showing a gold star to begin with.
class StarFillTest : public ::testing::Test {
protected:
    StarFillTest() {
        eng::GameObject& dialog = world.CreateObject("Dialog");
        fill = &dialog.AddComponent<StarFill>();
        fill->activeSp = "gold";
        fill->inactiveSp = "grey";
        for (int i = 0; i < 3; ++i) {
            fill->marks.emplace_back(&world.CreateObject("Star").AddComponent<eng::UIImage>("gold"));
        }
    }
    std::string Marks() const {
        std::string shown;
        for (const auto& mark : fill->marks) {
            shown += mark->Image() == "gold" ? '*' : '.';
        }
        return shown;
    }
    void Wait(double seconds) {
        // Time passes in whole 0.05 s frames, so a wait is rounded up; the 1e-9 keeps rounding in
        // the sum from adding a frame.
        for (double t = 0.0; t < seconds - 1e-9; t += 0.05) {
            world.RunFrame(0.05);
        }
    }

    eng::World world;
    StarFill* fill = nullptr;
};

TEST_F(StarFillTest, EarnedStarsLightOneByOneAndTheOthersStayGrey) {
    world.SetTimeScale(0.0f); // shown over a paused game, it fills in all the same
    fill->Fill(2);
    // The marks began gold, so this shows that Fill greys them itself, before a frame has run.
    EXPECT_EQ(Marks(), "...");
    Wait(StarFill::kInterval + 0.01);
    EXPECT_EQ(Marks(), "*..");
    Wait(StarFill::kInterval);
    EXPECT_EQ(Marks(), "**.");
    Wait(1.0);
    EXPECT_EQ(Marks(), "**.");
    EXPECT_EQ(fill->Lit(), 2);
}

TEST_F(StarFillTest, NoStarEarnedShowsNoGoldAndMoreThanTheMarksLightThemAll) {
    fill->Fill(0);
    Wait(1.0);
    EXPECT_EQ(Marks(), "...");
    fill->Fill(5);
    Wait(2.0);
    EXPECT_EQ(Marks(), "***");
}

} // namespace
} // namespace Torvik::Aeloria
