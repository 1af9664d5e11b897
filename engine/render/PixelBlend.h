#pragma once

#include "engine/render/BlendRule.h"

#include <cstdint>

namespace eng {

/// Row operations on 32-bit ARGB pixels with straight (not premultiplied) alpha, the format the
/// software renderer draws in. A transparent source pixel leaves the target as it was and an
/// opaque one replaces it, whatever the rule.
class PixelBlend {
public:
    /// Blends `count` pixels of `source` over `target` by `rule`; vectorised where the processor
    /// allows.
    static void BlendRow(BlendRule rule, std::uint32_t* target, const std::uint32_t* source, int count);
    /// The same blend one pixel at a time: the reference the vectorised one is tested against, and
    /// the one used where there is no vector unit (the browser build).
    static void BlendRowScalar(BlendRule rule, std::uint32_t* target, const std::uint32_t* source, int count);
    /// Copies `count` pixels, alpha included.
    static void CopyRow(std::uint32_t* target, const std::uint32_t* source, int count);
    /// Multiplies `count` pixels by a colour (each channel times `r`, `g`, `b`, `a` over 255,
    /// rounding down), as SDL modulates a tinted blit. `target` may be `source`.
    static void TintRow(std::uint32_t* target, const std::uint32_t* source, int count, std::uint8_t r,
                        std::uint8_t g, std::uint8_t b, std::uint8_t a);
};

} // namespace eng
