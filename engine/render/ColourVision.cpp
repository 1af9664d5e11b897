/*
 * Simulates red-green colour blindness on packed pixels and measures luminance and contrast. A
 * pixel's channels are decoded to linear light through a table, mixed by the matrix of the chosen
 * deficiency, then encoded back to bytes. Luminance expects linear channels as well, and its
 * results are what ContrastRatio compares.
 */
#include "engine/render/ColourVision.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

using Matrix = std::array<std::array<float, 3>, 3>;

// Machado et al. 2009, table of severity 1.0; each row sums to 1, so greys stay grey.
constexpr Matrix kDeuteranopia{{
    {0.367322f, 0.860646f, -0.227968f},
    {0.280085f, 0.672501f, 0.047413f},
    {-0.011820f, 0.042940f, 0.968881f},
}};
constexpr Matrix kProtanopia{{
    {0.152286f, 1.052583f, -0.204868f},
    {0.114503f, 0.786281f, 0.099216f},
    {-0.003882f, -0.048116f, 1.051998f},
}};

/// The 256 encoded levels in linear light, computed once.
const std::array<float, 256>& LinearTable() {
    // Built on the first call; later calls only index it, which spares a pow per channel.
    static const std::array<float, 256> table = [] {
        std::array<float, 256> levels{};
        for (int i = 0; i < 256; ++i) {
            const float c = static_cast<float>(i) / 255.0f;
            levels[static_cast<std::size_t>(i)] =
                c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
        }
        return levels;
    }();
    return table;
}

} // namespace

ColourVision::Linear ColourVision::SimulateLinear(const Linear& rgb, Deficiency deficiency) {
    const Matrix& m = deficiency == Deficiency::Deuteranopia ? kDeuteranopia : kProtanopia;
    Linear seen{};
    for (std::size_t row = 0; row < 3; ++row) {
        const float value = m[row][0] * rgb[0] + m[row][1] * rgb[1] + m[row][2] * rgb[2];
        // The matrices have negative entries and some above 1, so saturated colours leave the
        // range: pure green gives a protanope's red 1.052583, cut to 1, and pure blue gives
        // -0.204868, raised to 0.
        seen[row] = std::clamp(value, 0.0f, 1.0f);
    }
    return seen;
}

std::uint32_t ColourVision::Simulate(std::uint32_t argb, Deficiency deficiency) {
    // Each cast keeps just the low byte of the shifted pixel, so no masks are needed.
    const Linear rgb{ToLinear(static_cast<std::uint8_t>(argb >> 16)),
                     ToLinear(static_cast<std::uint8_t>(argb >> 8)),
                     ToLinear(static_cast<std::uint8_t>(argb))};
    const Linear seen = SimulateLinear(rgb, deficiency);
    return (argb & 0xFF000000u) | (static_cast<std::uint32_t>(ToEncoded(seen[0])) << 16) |
           (static_cast<std::uint32_t>(ToEncoded(seen[1])) << 8) | ToEncoded(seen[2]);
}

float ColourVision::ToLinear(std::uint8_t encoded) {
    return LinearTable()[encoded];
}

std::uint8_t ColourVision::ToEncoded(float linear) {
    const float c = std::clamp(linear, 0.0f, 1.0f);
    const float encoded = c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1.0f / 2.4f) - 0.055f;
    // Rounds to the nearest byte: linear 0.5 encodes to about 0.7354, times 255 is 187.5 and a
    // little, so 188.
    return static_cast<std::uint8_t>(std::lround(encoded * 255.0f));
}

float ColourVision::Luminance(const Linear& rgb) {
    return 0.2126f * rgb[0] + 0.7152f * rgb[1] + 0.0722f * rgb[2];
}

float ColourVision::ContrastRatio(float luminanceA, float luminanceB) {
    // The arguments may come in either order; white against black gives 1.05 / 0.05 = 21.
    return (std::max(luminanceA, luminanceB) + 0.05f) / (std::min(luminanceA, luminanceB) + 0.05f);
}

} // namespace eng
