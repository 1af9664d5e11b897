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
    /// allows (AVX2 when it has it, else SSE2), the same bytes either way.
    static void BlendRow(BlendRule rule, std::uint32_t* target, const std::uint32_t* source, int count);
    /// The same blend one pixel at a time: the reference the vectorised one is tested against, and
    /// the one used where there is no vector unit (the browser build).
    static void BlendRowScalar(BlendRule rule, std::uint32_t* target, const std::uint32_t* source, int count);
    /// Blends `source` with each alpha first multiplied by `fade` over 255 (rounding down),
    /// premultiplied: the very bytes of a copy tinted with that alpha and then blended, without the
    /// copy.
    static void BlendRowFaded(std::uint32_t* target, const std::uint32_t* source, int count,
                              std::uint8_t fade);
    static void BlendRowFadedScalar(std::uint32_t* target, const std::uint32_t* source, int count,
                                    std::uint8_t fade);
    /// Blends one colour over `count` pixels as SDL's blended fill does: the colour premultiplied,
    /// the target kept by (255 - `a`) / 255, each rounding down.
    static void FillRow(std::uint32_t* target, int count, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                        std::uint8_t a);
    static void FillRowScalar(std::uint32_t* target, int count, std::uint8_t r, std::uint8_t g,
                              std::uint8_t b, std::uint8_t a);
    /// Copies `count` pixels, alpha included.
    static void CopyRow(std::uint32_t* target, const std::uint32_t* source, int count);
    /// Multiplies `count` pixels by a colour (each channel times `r`, `g`, `b`, `a` over 255,
    /// rounding down), as SDL modulates a tinted blit. `target` may be `source`.
    static void TintRow(std::uint32_t* target, const std::uint32_t* source, int count, std::uint8_t r,
                        std::uint8_t g, std::uint8_t b, std::uint8_t a);
    /// Whether the rows are blended eight pixels at a time (AVX2), for the benchmarks' labels.
    static bool UsesAvx2();
    /// Turns the AVX2 path off (tests compare it with SSE2) and back on where the processor has it.
    static void SetAvx2Allowed(bool allowed);
};

} // namespace eng
