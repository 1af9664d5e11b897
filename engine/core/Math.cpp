#include "engine/core/Math.h"

#include <limits>

namespace eng {
namespace {

constexpr double kPi = 3.14159265358979323846;

// Taylor series on |x| <= pi/4, in double: the first term left out is below 1e-19, far under a
// float's last place. Plain multiplies and adds only, never fused (the build forbids it), so every
// IEEE machine computes the same bits.
double SinNear(double x) {
    const double x2 = x * x;
    double sum = 1.0 / 355687428096000.0;   // 1/17!
    sum = sum * x2 - 1.0 / 1307674368000.0; // 1/15!
    sum = sum * x2 + 1.0 / 6227020800.0;    // 1/13!
    sum = sum * x2 - 1.0 / 39916800.0;      // 1/11!
    sum = sum * x2 + 1.0 / 362880.0;        // 1/9!
    sum = sum * x2 - 1.0 / 5040.0;          // 1/7!
    sum = sum * x2 + 1.0 / 120.0;           // 1/5!
    sum = sum * x2 - 1.0 / 6.0;             // 1/3!
    return x + x * x2 * sum;
}

double CosNear(double x) {
    const double x2 = x * x;
    double sum = 1.0 / 6402373705728000.0;   // 1/18!
    sum = sum * x2 - 1.0 / 20922789888000.0; // 1/16!
    sum = sum * x2 + 1.0 / 87178291200.0;    // 1/14!
    sum = sum * x2 - 1.0 / 479001600.0;      // 1/12!
    sum = sum * x2 + 1.0 / 3628800.0;        // 1/10!
    sum = sum * x2 - 1.0 / 40320.0;          // 1/8!
    sum = sum * x2 + 1.0 / 720.0;            // 1/6!
    sum = sum * x2 - 1.0 / 24.0;             // 1/4!
    sum = sum * x2 + 0.5;                    // 1/2!
    return 1.0 - x2 * sum;
}

} // namespace

SinCos SinCosDegrees(float degrees) {
    // Most things are never turned; the series gives these very bits for a zero of either sign.
    if (degrees == 0.0f) {
        return {0.0f, 1.0f};
    }
    if (!std::isfinite(degrees)) {
        const float nan = std::numeric_limits<float>::quiet_NaN();
        return {nan, nan};
    }
    // fmod is exact, so the turn is found without rounding; then the nearest quarter turn, which
    // leaves at most 45 degrees for the series (exactly, and without losing a tiny angle), and
    // exact zeros and ones at the quarter turns.
    const double turn = std::fmod(static_cast<double>(degrees), 360.0);
    const double quarters = std::floor(turn / 90.0 + 0.5);
    const double x = (turn - quarters * 90.0) * (kPi / 180.0);
    const auto sine = static_cast<float>(SinNear(x));
    const auto cosine = static_cast<float>(CosNear(x));
    switch ((static_cast<int>(quarters) % 4 + 4) % 4) {
    case 1:
        return {cosine, -sine};
    case 2:
        return {-sine, -cosine};
    case 3:
        return {-cosine, sine};
    default:
        return {sine, cosine};
    }
}

} // namespace eng
