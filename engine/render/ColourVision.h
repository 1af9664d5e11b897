#pragma once

#include <array>
#include <cstdint>

namespace eng {

/// How a picture looks to a viewer without one of the three kinds of cone (the two common
/// red-green dichromacies), after Machado, Oliveira and Fernandes (2009) at full severity: their
/// matrices act on linear RGB, so pixels are linearised first and encoded again after.
class ColourVision {
public:
    enum class Deficiency : std::uint8_t {
        /// No green-sensitive (M) cones: about 1 in 100 men.
        Deuteranopia,
        /// No red-sensitive (L) cones: about 1 in 100 men.
        Protanopia,
    };
    /// Linear RGB, each channel 0 to 1.
    using Linear = std::array<float, 3>;

    /// The sRGB pixel `argb` (0xAARRGGBB) as the viewer sees it, alpha kept.
    static std::uint32_t Simulate(std::uint32_t argb, Deficiency deficiency);
    static Linear SimulateLinear(const Linear& rgb, Deficiency deficiency);

    /// An sRGB channel (0 to 255) in linear light, and back (rounded, clamped).
    static float ToLinear(std::uint8_t encoded);
    static std::uint8_t ToEncoded(float linear);
    /// The relative luminance (WCAG 2) of a linear colour, 0 to 1.
    static float Luminance(const Linear& rgb);
    /// The WCAG contrast ratio of two relative luminances, 1 to 21.
    static float ContrastRatio(float luminanceA, float luminanceB);
};

} // namespace eng
