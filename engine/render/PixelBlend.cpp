/*
 * Combines rows of 32-bit pixels with alpha in the top byte by blending, copying or tinting them.
 * BlendRow picks its path at compile time: with SSE2, groups of four pixels go through BlendWide
 * and the remainder through BlendRowScalar, which otherwise does the whole row. Both paths use the
 * same integer arithmetic for each rule, so a formula changed in BlendPixel must change in
 * BlendWide too.
 */
#include "engine/render/PixelBlend.h"

#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace eng {

namespace {

/// `value` / 255 rounded down, exact for every product of two bytes and sum of two such.
constexpr std::uint32_t DivideBy255(std::uint32_t value) {
    // Needs no division: 254 gives 255 >> 8 = 0, 255 gives 256 >> 8 = 1, and the largest product,
    // 65025, gives 65280 >> 8 = 255. Such values stay within 16 bits, so DivideBy255Wide can use
    // the same formula in its lanes.
    return (value + 1 + (value >> 8)) >> 8;
}

std::uint32_t Channel(std::uint32_t pixel, int shift) {
    return (pixel >> shift) & 0xff;
}

std::uint32_t BlendPixel(BlendRule rule, std::uint32_t source, std::uint32_t target) {
    const std::uint32_t alpha = source >> 24;
    // The early exits are needed for exact results, not only for speed: at alpha 0 SameFormat
    // would turn a target of 200 into (200 * 255) >> 8 = 199, and at alpha 255 General would turn
    // white over black into 254.
    if (alpha == 0) {
        return target;
    }
    if (alpha == 255) {
        return source;
    }
    const std::uint32_t keep = 255 - alpha;
    const std::uint32_t targetAlpha = target >> 24;
    std::uint32_t result = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        const std::uint32_t s = Channel(source, shift);
        const std::uint32_t t = Channel(target, shift);
        // The rules round differently. White over white at alpha 128 gives 255 by General, 127 +
        // 126 = 253 by SameFormat, which drops a fraction twice, and 128 + 127 = 255 by the
        // remaining rule. No result passes 255, so the shift below cannot spill into the next
        // channel.
        const std::uint32_t mixed = rule == BlendRule::General ? (s * alpha + t * (keep + 1)) >> 8
                                    : rule == BlendRule::SameFormat
                                        ? ((s * alpha) >> 8) + ((t * keep) >> 8)
                                        : DivideBy255(s * alpha) + DivideBy255(t * keep);
        result |= mixed << shift;
    }
    // Over an opaque target at alpha 128 the branches yield 254, 253 and 255 in turn, so only the
    // last keeps that target fully opaque.
    const std::uint32_t mixedAlpha = rule == BlendRule::General ? alpha + ((targetAlpha * keep) >> 8)
                                     : rule == BlendRule::SameFormat
                                         ? ((alpha * 255) >> 8) + ((targetAlpha * keep) >> 8)
                                         : alpha + DivideBy255(targetAlpha * keep);
    return result | mixedAlpha << 24;
}

#ifdef __SSE2__
__m128i DivideBy255Wide(__m128i value) {
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(value, _mm_set1_epi16(1)), _mm_srli_epi16(value, 8)),
                          8);
}

/// Two pixels widened to 16-bit lanes (B, G, R, A each), blended by `rule`; `alpha` holds each
/// pixel's alpha in all four of its lanes.
__m128i BlendWide(BlendRule rule, __m128i source, __m128i target, __m128i alpha) {
    const __m128i alphaLanes = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
    const __m128i keep = _mm_sub_epi16(_mm_set1_epi16(255), alpha);
    // Products reach 255 * 255 = 65025, which fits a 16-bit lane only as an unsigned number, so
    // the later shifts must be logical ones.
    const __m128i targetPart = _mm_mullo_epi16(target, keep);
    if (rule == BlendRule::SameFormat) {
        // The alpha lane weighs the source's alpha by 255.
        const __m128i weight = _mm_or_si128(alpha, _mm_and_si128(alphaLanes, _mm_set1_epi16(255)));
        return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(source, weight), 8),
                             _mm_srli_epi16(targetPart, 8));
    }
    // The alpha lane mixes 255 (opaque) into the target's alpha.
    const __m128i sourceOpaque = _mm_or_si128(source, _mm_and_si128(alphaLanes, _mm_set1_epi16(255)));
    const __m128i sourcePart = _mm_mullo_epi16(sourceOpaque, alpha);
    if (rule == BlendRule::Premultiplied) {
        return _mm_add_epi16(DivideBy255Wide(sourcePart), DivideBy255Wide(targetPart));
    }
    // Each channel moves from the target towards the source by alpha / 256 of the way, rounding
    // down; transparent pixels never get here.
    const __m128i targetWeighted = _mm_mullo_epi16(target, _mm_add_epi16(keep, _mm_set1_epi16(1)));
    const __m128i colour = _mm_srli_epi16(_mm_add_epi16(sourcePart, targetWeighted), 8);
    const __m128i alphaMix = _mm_add_epi16(alpha, _mm_srli_epi16(targetPart, 8));
    return _mm_or_si128(_mm_andnot_si128(alphaLanes, colour), _mm_and_si128(alphaLanes, alphaMix));
}

/// Four pixels at a time; wholly transparent or opaque groups are skipped or copied.
void BlendRowSse2(BlendRule rule, std::uint32_t* target, const std::uint32_t* source, int count) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i opaque = _mm_set1_epi32(255);
    int i = 0;
    for (; i + 4 <= count; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + i));
        const __m128i alpha = _mm_srli_epi32(s, 24);
        const __m128i isClear = _mm_cmpeq_epi32(alpha, zero);
        const __m128i isOpaque = _mm_cmpeq_epi32(alpha, opaque);
        if (_mm_movemask_epi8(isClear) == 0xffff) {
            continue;
        }
        auto* at = reinterpret_cast<__m128i*>(target + i);
        if (_mm_movemask_epi8(isOpaque) == 0xffff) {
            _mm_storeu_si128(at, s);
            continue;
        }
        const __m128i t = _mm_loadu_si128(at);
        // Puts alpha in both halves of each 32-bit lane; unpacking the result with itself then
        // gives each pixel four 16-bit copies, lined up with its widened channels.
        const __m128i alpha16 = _mm_or_si128(alpha, _mm_slli_epi32(alpha, 16));
        const __m128i low = BlendWide(rule, _mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(t, zero),
                                      _mm_unpacklo_epi32(alpha16, alpha16));
        const __m128i high = BlendWide(rule, _mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(t, zero),
                                       _mm_unpackhi_epi32(alpha16, alpha16));
        const __m128i blended = _mm_packus_epi16(low, high);
        // BlendWide has also worked on the clear and opaque pixels of a mixed group; their results
        // are dropped here and replaced by the old target or the source, matching the early exits
        // of BlendPixel.
        const __m128i mixed = _mm_andnot_si128(_mm_or_si128(isClear, isOpaque), blended);
        _mm_storeu_si128(
            at, _mm_or_si128(mixed, _mm_or_si128(_mm_and_si128(isOpaque, s), _mm_and_si128(isClear, t))));
    }
    // Takes the last zero to three pixels, or the whole row when it is shorter than four.
    PixelBlend::BlendRowScalar(rule, target + i, source + i, count - i);
}
#endif

} // namespace

void PixelBlend::BlendRow(BlendRule rule, std::uint32_t* target, const std::uint32_t* source, int count) {
#ifdef __SSE2__
    BlendRowSse2(rule, target, source, count);
#else
    BlendRowScalar(rule, target, source, count);
#endif
}

void PixelBlend::BlendRowScalar(BlendRule rule, std::uint32_t* target, const std::uint32_t* source,
                                int count) {
    for (int i = 0; i < count; ++i) {
        target[i] = BlendPixel(rule, source[i], target[i]);
    }
}

void PixelBlend::CopyRow(std::uint32_t* target, const std::uint32_t* source, int count) {
    if (count > 0) {
        std::memmove(target, source, static_cast<std::size_t>(count) * sizeof(std::uint32_t));
    }
}

void PixelBlend::TintRow(std::uint32_t* target, const std::uint32_t* source, int count, std::uint8_t r,
                         std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    const std::uint32_t factors[4] = {b, g, r, a};
    for (int i = 0; i < count; ++i) {
        std::uint32_t result = 0;
        for (int channel = 0; channel < 4; ++channel) {
            result |= Channel(source[i], channel * 8) * factors[channel] / 255 << (channel * 8);
        }
        // Written only after all four channels are read, which is what allows target and source to
        // be the same row.
        target[i] = result;
    }
}

} // namespace eng
