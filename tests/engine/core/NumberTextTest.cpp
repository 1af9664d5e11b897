/*
 * Checks turning numbers into text and back: Shortest for floats, General for doubles with a digit
 * count, and Parse, which returns whether it took the text and hands the number out through its
 * second argument.
 */
#include "engine/core/NumberText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace eng {
namespace {

TEST(NumberText, ShortestReadsBackAsTheSameFloat) {
    EXPECT_EQ(NumberText::Shortest(0.3f), "0.3");
    EXPECT_EQ(NumberText::Shortest(-2.5f), "-2.5");
    EXPECT_EQ(NumberText::Shortest(100.0f), "100");
    EXPECT_EQ(NumberText::Shortest(std::numeric_limits<float>::infinity()), "inf");
    // Edge values: 16777217 is 2^24 + 1, which a float rounds to 16777216, and the last three are
    // the largest finite, smallest normal and smallest subnormal floats.
    for (const float value : {0.1f, 1.0f / 3.0f, 16777217.0f, 3.4028235e38f, 1.17549435e-38f, 1e-45f}) {
        EXPECT_EQ(std::strtof(NumberText::Shortest(value).c_str(), nullptr), value) << value;
    }
}

TEST(NumberText, GeneralKeepsTheDigitsAsked) {
    EXPECT_EQ(NumberText::General(1735689600.25, 15), "1735689600.25");
    EXPECT_EQ(NumberText::General(0.1 + 0.2, 15), "0.3");
}

TEST(NumberText, ParseTakesWholeDecimalsOnly) {
    struct Case {
        const char* text;
        bool accepted;
        double value;
    };
    const Case cases[] = {
        {"2.5", true, 2.5},    {"-0.25", true, -0.25}, {".5", true, 0.5}, {"5.", true, 5.0},
        {"1e3", true, 1000.0}, {"1E-2", true, 0.01},   {"", false, 0},    {"-", false, 0},
        {".", false, 0},       {"+1", false, 0},       {" 1", false, 0},  {"1 ", false, 0},
        {"1e", false, 0},      {"0x10", false, 0},     {"inf", false, 0}, {"nan", false, 0},
        {"1,5", false, 0},     {"1e999", false, 0},
    };
    for (const Case& c : cases) {
        // No row parses to -7, so finding it afterwards proves that a refused text leaves the
        // output untouched.
        double value = -7.0;
        EXPECT_EQ(NumberText::Parse(c.text, value), c.accepted) << '"' << c.text << '"';
        EXPECT_EQ(value, c.accepted ? c.value : -7.0) << '"' << c.text << '"';
    }
    float small = 0.0f;
    EXPECT_TRUE(NumberText::Parse("0.1", small));
    EXPECT_EQ(small, 0.1f);
    // Fits a double but exceeds the largest float, about 3.4e38.
    EXPECT_FALSE(NumberText::Parse("1e39", small));
}

} // namespace
} // namespace eng
