#include "engine/render/PanelLayout.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace eng {
namespace {

struct PanelCase {
    std::string name;
    SliceBorder slice;
    SDL_FRect destination;
    Vec2 natural;
    int pictureSide;
    float scale;
    std::array<float, 4> sourceX;
    std::array<int, 4> targetX;
    std::array<int, 4> targetY;
};

class PanelLayoutCases : public ::testing::TestWithParam<PanelCase> {};

TEST_P(PanelLayoutCases, CutsAndPlacesTheNinePieces) {
    const PanelCase& c = GetParam();
    const PanelLayout layout =
        PanelLayout::For(c.slice, c.destination, c.natural, c.pictureSide, c.pictureSide, c.scale);
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(layout.sourceX[i], c.sourceX[static_cast<std::size_t>(i)]) << "source line " << i;
        EXPECT_EQ(layout.targetX[i], c.targetX[static_cast<std::size_t>(i)]) << "target column " << i;
        EXPECT_EQ(layout.targetY[i], c.targetY[static_cast<std::size_t>(i)]) << "target row " << i;
    }
    EXPECT_EQ(layout.Width(), c.targetX[3] - c.targetX[0]);
    EXPECT_EQ(layout.Height(), c.targetY[3] - c.targetY[0]);
}

INSTANTIATE_TEST_SUITE_P(
    Panels, PanelLayoutCases,
    ::testing::Values(
        // Corners keep their size; the middle stretches.
        PanelCase{"Stretched",
                  {10, 10, 10, 10},
                  {100, 200, 300, 80},
                  {40, 40},
                  40,
                  1.0f,
                  {0, 10, 30, 40},
                  {100, 110, 390, 400},
                  {200, 210, 270, 280}},
        // Rasterised at twice the natural size for a screen at twice the scale: corners stay
        // twice as big on screen and are cut at the doubled lines.
        PanelCase{"ScreenAtTwice",
                  {10, 10, 10, 10},
                  {0, 0, 200, 100},
                  {40, 40},
                  80,
                  2.0f,
                  {0, 20, 60, 80},
                  {0, 20, 180, 200},
                  {0, 20, 80, 100}},
        // Smaller than its borders along one side: the borders shrink together, on both sides.
        PanelCase{"NarrowerThanItsBorders",
                  {10, 10, 10, 10},
                  {0, 0, 10, 100},
                  {40, 40},
                  40,
                  1.0f,
                  {0, 10, 30, 40},
                  {0, 5, 5, 10},
                  {0, 5, 95, 100}},
        // Fractional edges land on whole px, so that the pieces meet without seams.
        PanelCase{"FractionalEdges",
                  {8, 8, 8, 8},
                  {10.4f, 20.6f, 50.3f, 40.5f},
                  {32, 32},
                  32,
                  1.0f,
                  {0, 8, 24, 32},
                  {10, 18, 53, 61},
                  {21, 29, 53, 61}}),
    [](const ::testing::TestParamInfo<PanelCase>& info) { return info.param.name; });

TEST(PanelLayout, PiecesAreRelativeToThePanelAndShowOnlyWhenTheyHaveArea) {
    const PanelLayout layout = PanelLayout::For({10, 0, 10, 0}, {100, 200, 300, 80}, {40, 40}, 40, 40, 1.0f);
    const SDL_Rect middle = layout.Target(1, 1);
    EXPECT_EQ(middle.x, 10);
    EXPECT_EQ(middle.y, 0);
    EXPECT_EQ(middle.w, 280);
    EXPECT_EQ(middle.h, 80);
    // No top or bottom border: the rows of corners are empty and draw nothing.
    EXPECT_FALSE(layout.ShowsPiece(0, 0));
    EXPECT_FALSE(layout.ShowsPiece(2, 2));
    EXPECT_TRUE(layout.ShowsPiece(1, 1));
}

} // namespace
} // namespace eng
