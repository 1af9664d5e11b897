/*
 * Checks a simulation of two colour deficiencies on packed ARGB colours, and the contrast ratio of
 * two luminances. The colour cases take pixels apart with the channel helpers and allow for
 * rounding, while the limits for red, green and blue are sums over the three channels.
 */
#include "engine/render/ColourVision.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

namespace eng {
namespace {

using Deficiency = ColourVision::Deficiency;

// The cast keeps the low 8 bits: 0xFFC83C3C shifted by 16 is 0xFFC8, which leaves 0xC8, or 200.
std::uint8_t Red(std::uint32_t argb) {
    return static_cast<std::uint8_t>(argb >> 16);
}
std::uint8_t Green(std::uint32_t argb) {
    return static_cast<std::uint8_t>(argb >> 8);
}
std::uint8_t Blue(std::uint32_t argb) {
    return static_cast<std::uint8_t>(argb);
}

TEST(ColourVisionTest, GreysAndAlphaStayAsTheyAreForBothDeficiencies) {
    for (const Deficiency deficiency : {Deficiency::Deuteranopia, Deficiency::Protanopia}) {
        for (const std::uint32_t grey : {0xFF000000u, 0x80777777u, 0xFFFFFFFFu}) {
            const std::uint32_t seen = ColourVision::Simulate(grey, deficiency);
            EXPECT_EQ(seen >> 24, grey >> 24);
            EXPECT_NEAR(Red(seen), Red(grey), 1);
            EXPECT_NEAR(Green(seen), Green(grey), 1);
            EXPECT_NEAR(Blue(seen), Blue(grey), 1);
        }
    }
}

// The bytes are promoted to int before the subtraction, so a negative difference doesn't wrap.
// Alpha is left out.
int Apart(std::uint32_t a, std::uint32_t b) {
    return std::abs(Red(a) - Red(b)) + std::abs(Green(a) - Green(b)) + std::abs(Blue(a) - Blue(b));
}

// The confusion the simulation exists for: a red and a green far apart for a trichromat (by 200
// and more levels) come out within a few levels of each other; a blue stays apart from both.
TEST(ColourVisionTest, ARedAndAGreenOnTheConfusionLineBecomeAlikeWhileBlueStaysApart) {
    struct Case {
        Deficiency deficiency;
        std::uint32_t red;
        std::uint32_t green;
    };
    // The first pair is 132 + 80 + 0 = 212 levels apart, the second 174 + 40 + 0 = 214. Each
    // deficiency has its own green, because the colours it confuses with the same red differ.
    const Case cases[] = {
        {Deficiency::Deuteranopia, 0xFFC83C3Cu, 0xFF448C3Cu},
        {Deficiency::Protanopia, 0xFFC83C3Cu, 0xFF1A643Cu},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.deficiency));
        ASSERT_GT(Apart(c.red, c.green), 200);
        const std::uint32_t seenRed = ColourVision::Simulate(c.red, c.deficiency);
        EXPECT_LT(Apart(seenRed, ColourVision::Simulate(c.green, c.deficiency)), 15);
        EXPECT_GT(Apart(seenRed, ColourVision::Simulate(0xFF3C5AC8u, c.deficiency)), 150);
    }
}

TEST(ColourVisionTest, ContrastRatioRunsFromOneToTwentyOne) {
    // The ratio is (lighter + 0.05) / (darker + 0.05), so white on black gives 1.05 / 0.05 = 21.
    // The order of the arguments doesn't matter.
    EXPECT_FLOAT_EQ(ColourVision::ContrastRatio(1.0f, 0.0f), 21.0f);
    EXPECT_FLOAT_EQ(ColourVision::ContrastRatio(0.3f, 0.3f), 1.0f);
    EXPECT_FLOAT_EQ(ColourVision::ContrastRatio(0.0f, 1.0f), ColourVision::ContrastRatio(1.0f, 0.0f));
}

} // namespace
} // namespace eng
