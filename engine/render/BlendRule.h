#pragma once

#include <cstdint>

namespace eng {

/// How a blend rounds, one for each of SDL's blits, so that a picture drawn straight into memory
/// gets the very bytes SDL's blit of it would give.
enum class BlendRule : std::uint8_t {
    /// SDL's general blend (a picture in another format than the target's): each channel moves
    /// from the target towards the source by alpha / 256 of the way, rounding down.
    General,
    /// SDL's x86 blend of a picture in the target's own format: the source's and the target's
    /// shares each shifted down by 8 bits.
    SameFormat,
    /// SDL's blend of a colour-modulated or stretched picture: the source premultiplied, both
    /// halves of the mix divided by 255, rounding down.
    Premultiplied,
};

} // namespace eng
