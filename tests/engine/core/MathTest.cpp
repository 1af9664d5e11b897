#include "engine/core/Math.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace eng {
namespace {

struct KnownAngle {
    float degrees;
    float sin;
    float cos;
};

// The exact sine and cosine rounded to the nearest float, worked out apart from this code. Every
// build must give these very bits: replays recorded on one build play on all the others.
constexpr KnownAngle kKnownAngles[] = {
    {0.0f, 0.0f, 1.0f},
    {30.0f, 0.5f, 0.866025388f},
    {45.0f, 0.707106769f, 0.707106769f},
    {60.0f, 0.866025388f, 0.5f},
    {120.0f, 0.866025388f, -0.5f},
    {135.0f, 0.707106769f, -0.707106769f},
    {225.0f, -0.707106769f, -0.707106769f},
    {300.0f, -0.866025388f, 0.5f},
    {359.0f, -0.0174524058f, 0.99984771f},
    {-30.0f, -0.5f, 0.866025388f},
    {-135.0f, -0.707106769f, -0.707106769f},
    {750.0f, 0.5f, 0.866025388f},
    {0.001f, 1.74532925e-05f, 1.0f},
    {1e-20f, 1.74532926e-22f, 1.0f},
    {-7.5e-6f, -1.30899693e-07f, 1.0f},
    {12.345f, 0.213797688f, 0.976877987f},
    {89.99f, 1.0f, 0.000174570203f},
    {-1234.5f, -0.430511087f, -0.902585268f},
    {1e6f, -0.98480773f, 0.173648179f},
    {3e38f, 0.469471574f, -0.882947564f},
};

TEST(SinCosDegrees, GivesTheNearestFloatToTheExactValues) {
    for (const KnownAngle& known : kKnownAngles) {
        const SinCos turn = SinCosDegrees(known.degrees);
        EXPECT_EQ(turn.sin, known.sin) << "sin " << known.degrees;
        EXPECT_EQ(turn.cos, known.cos) << "cos " << known.degrees;
    }
}

TEST(SinCosDegrees, IsExactAtQuarterTurnsSoRightAnglesRotateWithoutError) {
    const float sines[] = {0.0f, 1.0f, 0.0f, -1.0f};
    for (int quarter = -12; quarter <= 12; ++quarter) {
        const SinCos turn = SinCosDegrees(90.0f * static_cast<float>(quarter));
        const int index = (quarter % 4 + 4) % 4;
        EXPECT_EQ(turn.sin, sines[index]) << quarter << " quarter turns";
        EXPECT_EQ(turn.cos, sines[(index + 1) % 4]) << quarter << " quarter turns";
    }
    EXPECT_EQ(Rotate({1.0f, 2.0f}, 90.0f), (Vec2{-2.0f, 1.0f}));
    EXPECT_EQ(Rotate({1.0f, 2.0f}, -180.0f), (Vec2{-1.0f, -2.0f}));
}

TEST(SinCosDegrees, GivesAPositiveZeroSineForAZeroOfEitherSign) {
    // The sign of a zero reaches the rotated coordinates, and with them the physics' bits.
    for (const float zero : {0.0f, -0.0f}) {
        EXPECT_FALSE(std::signbit(SinCosDegrees(zero).sin)) << zero;
        EXPECT_EQ(SinCosDegrees(zero).cos, 1.0f) << zero;
    }
}

TEST(SinCosDegrees, StaysWithinOneUnitInTheLastPlaceOverManyTurns) {
    // Against the C library in double precision, whose error is far below a float's last place;
    // only its radians are rounded, about 1e-15 off where a quarter turn's exact zero is.
    const auto withinOneUlp = [](float value, double exact) {
        const float size = std::abs(static_cast<float>(exact));
        const double ulp = std::nextafter(size, 2.0f) - size;
        return std::abs(value - exact) <= std::max(ulp, 1e-15);
    };
    for (int step = 0; step <= 20000; ++step) {
        const float degrees = -1800.0f + 0.18f * static_cast<float>(step);
        const double radians =
            std::fmod(static_cast<double>(degrees), 360.0) * (3.14159265358979323846 / 180.0);
        const SinCos turn = SinCosDegrees(degrees);
        ASSERT_TRUE(withinOneUlp(turn.sin, std::sin(radians))) << "sin " << degrees << " gave " << turn.sin;
        ASSERT_TRUE(withinOneUlp(turn.cos, std::cos(radians))) << "cos " << degrees << " gave " << turn.cos;
    }
}

TEST(SinCosDegrees, AnInfiniteOrNaNAngleGivesNaN) {
    for (const float degrees :
         {std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
          std::numeric_limits<float>::quiet_NaN()}) {
        const SinCos turn = SinCosDegrees(degrees);
        EXPECT_TRUE(std::isnan(turn.sin) && std::isnan(turn.cos)) << degrees;
    }
}

} // namespace
} // namespace eng
