/*
 * Blends, fills, copies and tints rows of 32-bit pixels, with scalar, SSE2 and AVX2 versions of
 * the blend and the fill. A blend goes from the public entry to BlendRowVector, which picks the
 * widest path available; the AVX2 loop hands its remainder to the SSE2 loop, which finishes with a
 * partial group. The paths must give the same bytes, so a change to the rounding in BlendPixel has
 * to be repeated in BlendWide and BlendWideAvx2. The one piece of shared state is the switch held
 * by BlendsWithAvx2, set from the processor at first use and changed by SetAvx2Allowed.
 */
#include "engine/render/PixelBlend.h"

#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

// Eight pixels at a time where the processor turns out to have AVX2, chosen as the game runs, so
// that one build serves every x86 machine.
#if defined(__SSE2__) && defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#define AELORIA_BLEND_AVX2 1
#include <immintrin.h>
// Compiles one function with AVX2 instructions while the rest keeps the build's baseline. A
// function marked so may run only after BlendsWithAvx2() has said yes, or the processor meets an
// instruction it lacks.
#define AELORIA_TARGET_AVX2 __attribute__((target("avx2")))
#endif

namespace eng {

namespace {

/// `value` / 255 rounded down, exact for every product of two bytes and sum of two such.
constexpr std::uint32_t DivideBy255(std::uint32_t value) {
    // 254 gives (254 + 1 + 0) >> 8 = 0 and 255 gives (255 + 1 + 0) >> 8 = 1. The largest product,
    // 65025, gives 65280 >> 8 = 255; 65535 would already come out one too low.
    return (value + 1 + (value >> 8)) >> 8;
}

std::uint32_t Channel(std::uint32_t pixel, int shift) {
    return (pixel >> shift) & 0xff;
}

// Reference arithmetic for the three rules, which differ only in where they round. White over
// opaque white at alpha 128 gives a colour channel of 255 by General, 253 by SameFormat and 255 by
// Premultiplied, with alphas of 254, 253 and 255.
std::uint32_t BlendPixel(BlendRule rule, std::uint32_t source, std::uint32_t target) {
    const std::uint32_t alpha = source >> 24;
    // The two early returns are needed for exact results, not just speed: at alpha 0 SameFormat
    // would turn a target channel of 200 into (200 * 255) >> 8 = 199, and at alpha 255 it would do
    // the same to the source.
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
        // General weighs by alpha and 256 - alpha, so the weights add up to 256 and one shift
        // divides the sum. The other two round each share down separately, which can lose one more
        // step. No result passes 255, so nothing spills into the next channel.
        const std::uint32_t mixed = rule == BlendRule::General ? (s * alpha + t * (keep + 1)) >> 8
                                    : rule == BlendRule::SameFormat
                                        ? ((s * alpha) >> 8) + ((t * keep) >> 8)
                                        : DivideBy255(s * alpha) + DivideBy255(t * keep);
        result |= mixed << shift;
    }
    const std::uint32_t mixedAlpha = rule == BlendRule::General ? alpha + ((targetAlpha * keep) >> 8)
                                     : rule == BlendRule::SameFormat
                                         ? ((alpha * 255) >> 8) + ((targetAlpha * keep) >> 8)
                                         : alpha + DivideBy255(targetAlpha * keep);
    return result | mixedAlpha << 24;
}

// Only the alpha changes, because the colours are straight: alpha 200 with a fade of 128 becomes
// 25600 / 255 = 100.
std::uint32_t FadedPixel(std::uint32_t pixel, std::uint32_t fade) {
    return (pixel & 0x00ffffffu) | ((pixel >> 24) * fade / 255) << 24;
}

// A fade of 255 leaves each alpha as it is, so this value doubles as the mark for a plain blend
// and lets the loops skip the multiplication.
constexpr std::uint32_t kNoFade = 255;

bool ProcessorHasAvx2();

/// Whether rows are blended with AVX2: chosen at the first blend, by what the processor has.
bool& BlendsWithAvx2() {
    // Initialised once, on the first call; the reference handed out lets SetAvx2Allowed overwrite
    // the choice for later rows.
    static bool withAvx2 = ProcessorHasAvx2();
    return withAvx2;
}

#ifdef __SSE2__
// DivideBy255 in eight unsigned 16-bit lanes. The sum inside peaks at 65280 for a product of two
// bytes, so no lane wraps.
__m128i DivideBy255Wide(__m128i value) {
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(value, _mm_set1_epi16(1)), _mm_srli_epi16(value, 8)),
                          8);
}

/// Two pixels widened to 16-bit lanes (B, G, R, A each), blended by `rule`; `alpha` holds each
/// pixel's alpha in all four of its lanes.
__m128i BlendWide(BlendRule rule, __m128i source, __m128i target, __m128i alpha) {
    // The arguments run from the highest lane down, so the mask covers lanes 3 and 7, the alphas
    // of the two pixels.
    const __m128i alphaLanes = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
    const __m128i keep = _mm_sub_epi16(_mm_set1_epi16(255), alpha);
    // Keeping the low 16 bits of the product loses nothing, since 255 * 255 = 65025 fits; the
    // shifts that follow must be logical ones, as the top bit is part of the value.
    const __m128i targetPart = _mm_mullo_epi16(target, keep);
    if (rule == BlendRule::SameFormat) {
        // The alpha lane weighs the source's alpha by 255.
        const __m128i weight = _mm_or_si128(alpha, _mm_and_si128(alphaLanes, _mm_set1_epi16(255)));
        return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(source, weight), 8),
                             _mm_srli_epi16(targetPart, 8));
    }
    // The alpha lane mixes 255 (opaque) into the target's alpha.
    const __m128i sourceOpaque = _mm_or_si128(source, _mm_and_si128(alphaLanes, _mm_set1_epi16(255)));
    // In the alpha lane this is 255 * alpha, which DivideBy255Wide turns back into exactly alpha,
    // as the scalar rule adds it.
    const __m128i sourcePart = _mm_mullo_epi16(sourceOpaque, alpha);
    if (rule == BlendRule::Premultiplied) {
        return _mm_add_epi16(DivideBy255Wide(sourcePart), DivideBy255Wide(targetPart));
    }
    // Each channel moves from the target towards the source by alpha / 256 of the way, rounding
    // down; transparent pixels never get here.
    const __m128i targetWeighted = _mm_mullo_epi16(target, _mm_add_epi16(keep, _mm_set1_epi16(1)));
    // The weights add up to 256, so the sum is at most 255 * 256 = 65280 and still fits its lane.
    const __m128i colour = _mm_srli_epi16(_mm_add_epi16(sourcePart, targetWeighted), 8);
    // The alpha follows its own formula, alpha plus the target's share, so it is computed apart
    // and put in place of the alpha lanes of the colour result.
    const __m128i alphaMix = _mm_add_epi16(alpha, _mm_srli_epi16(targetPart, 8));
    return _mm_or_si128(_mm_andnot_si128(alphaLanes, colour), _mm_and_si128(alphaLanes, alphaMix));
}

/// Four pixels with each alpha times `fade` / 255, rounding down.
__m128i FadedWide(__m128i pixels, __m128i fade) {
    // Each alpha sits in the low half of a 32-bit lane with zeros above. The zero half stays zero
    // through the division, (0 + 1 + 0) >> 8, so the shift back by 24 moves only the new alpha.
    const __m128i alpha = DivideBy255Wide(_mm_mullo_epi16(_mm_srli_epi32(pixels, 24), fade));
    return _mm_or_si128(_mm_and_si128(pixels, _mm_set1_epi32(0x00ffffff)), _mm_slli_epi32(alpha, 24));
}

/// Four pixels blended: wholly transparent or opaque groups are kept or copied. A `fade` below
/// 255 scales the source's alpha first (the rule is then the premultiplied one).
__m128i BlendGroupSse2(BlendRule rule, __m128i s, __m128i t, std::uint32_t fade) {
    const __m128i zero = _mm_setzero_si128();
    // Fading comes before the tests below, so a pixel whose alpha rounds down to 0 counts as clear
    // and leaves its target alone.
    if (fade != kNoFade) {
        s = FadedWide(s, _mm_set1_epi32(static_cast<int>(fade)));
    }
    const __m128i alpha = _mm_srli_epi32(s, 24);
    const __m128i isClear = _mm_cmpeq_epi32(alpha, zero);
    const __m128i isOpaque = _mm_cmpeq_epi32(alpha, _mm_set1_epi32(255));
    if (_mm_movemask_epi8(isClear) == 0xffff) {
        return t;
    }
    if (_mm_movemask_epi8(isOpaque) == 0xffff) {
        return s;
    }
    // Spreads each alpha over its pixel's four lanes: 0x00000080 becomes 0x00800080, and unpacking
    // that with itself gives 0x0080 four times, beside the widened channels.
    const __m128i alpha16 = _mm_or_si128(alpha, _mm_slli_epi32(alpha, 16));
    const __m128i low = BlendWide(rule, _mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(t, zero),
                                  _mm_unpacklo_epi32(alpha16, alpha16));
    const __m128i high = BlendWide(rule, _mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(t, zero),
                                   _mm_unpackhi_epi32(alpha16, alpha16));
    // Puts pixels 0 and 1 from the low half and 2 and 3 from the high half back in order. The
    // lanes are at most 255, so saturation changes nothing.
    const __m128i blended = _mm_packus_epi16(low, high);
    // Clear and opaque pixels in a mixed group take the target or source unchanged, as the early
    // returns of BlendPixel do; the blended value could be one lower.
    const __m128i mixed = _mm_andnot_si128(_mm_or_si128(isClear, isOpaque), blended);
    return _mm_or_si128(mixed, _mm_or_si128(_mm_and_si128(isOpaque, s), _mm_and_si128(isClear, t)));
}

/// One to three pixels read into a group, the rest clear (a clear source pixel changes nothing).
__m128i LoadPartialGroup(const std::uint32_t* pixels, int count) {
    // `count` must be 1 to 3. Only that many pixels are read, so a row may end right at the edge
    // of its memory.
    const __m128i first = count >= 2 ? _mm_loadl_epi64(reinterpret_cast<const __m128i*>(pixels))
                                     : _mm_cvtsi32_si128(static_cast<int>(pixels[0]));
    return count == 3 ? _mm_or_si128(first, _mm_slli_si128(_mm_cvtsi32_si128(static_cast<int>(pixels[2])), 8))
                      : first;
}

void StorePartialGroup(std::uint32_t* pixels, __m128i group, int count) {
    if (count >= 2) {
        _mm_storel_epi64(reinterpret_cast<__m128i*>(pixels), group);
    } else {
        pixels[0] = static_cast<std::uint32_t>(_mm_cvtsi128_si32(group));
    }
    // The third pixel lies 8 bytes into the group; it is written alone so that the memory after it
    // is not touched.
    if (count == 3) {
        pixels[2] = static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_srli_si128(group, 8)));
    }
}

/// Four pixels at a time. The last one to three are blended as a group too: the short stretches
/// at the edges of sprites are most of the blended ones, and a pixel at a time costs more than a
/// whole group; only the pixels asked for are read and written.
void BlendRowSse2(BlendRule rule, std::uint32_t* target, const std::uint32_t* source, int count,
                  std::uint32_t fade) {
    int i = 0;
    for (; i + 4 <= count; i += 4) {
        auto* at = reinterpret_cast<__m128i*>(target + i);
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + i));
        _mm_storeu_si128(at, BlendGroupSse2(rule, s, _mm_loadu_si128(at), fade));
    }
    if (i < count) {
        const int rest = count - i;
        StorePartialGroup(target + i,
                          BlendGroupSse2(rule, LoadPartialGroup(source + i, rest),
                                         LoadPartialGroup(target + i, rest), fade),
                          rest);
    }
}

/// Four pixels at a time: each channel the target's share plus the premultiplied colour.
void FillRowSse2(std::uint32_t* target, int count, __m128i colour, __m128i keep) {
    // Handles whole groups only and leaves up to three pixels over, so FillRow passes a multiple
    // of four and fills the rest itself.
    const __m128i zero = _mm_setzero_si128();
    int i = 0;
    for (; i + 4 <= count; i += 4) {
        auto* at = reinterpret_cast<__m128i*>(target + i);
        const __m128i t = _mm_loadu_si128(at);
        const __m128i low =
            _mm_add_epi16(DivideBy255Wide(_mm_mullo_epi16(_mm_unpacklo_epi8(t, zero), keep)), colour);
        const __m128i high =
            _mm_add_epi16(DivideBy255Wide(_mm_mullo_epi16(_mm_unpackhi_epi8(t, zero), keep)), colour);
        // The target's share is at most 255 - a and the colour at most a, so each lane fits in a
        // byte before packing.
        _mm_storeu_si128(at, _mm_packus_epi16(low, high));
    }
}
#endif

#ifdef AELORIA_BLEND_AVX2
AELORIA_TARGET_AVX2 __m256i DivideBy255Avx2(__m256i value) {
    return _mm256_srli_epi16(
        _mm256_add_epi16(_mm256_add_epi16(value, _mm256_set1_epi16(1)), _mm256_srli_epi16(value, 8)), 8);
}

/// `BlendWide` on four pixels (two in each 128-bit half).
AELORIA_TARGET_AVX2 __m256i BlendWideAvx2(BlendRule rule, __m256i source, __m256i target, __m256i alpha) {
    // Must stay in step with BlendWide, rule by rule: the same row may go through both, its first
    // pixels here and its last ones there.
    const __m256i alphaLanes = _mm256_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0, -1, 0, 0, 0, -1, 0, 0, 0);
    const __m256i full = _mm256_set1_epi16(255);
    const __m256i keep = _mm256_sub_epi16(full, alpha);
    const __m256i targetPart = _mm256_mullo_epi16(target, keep);
    if (rule == BlendRule::SameFormat) {
        const __m256i weight = _mm256_or_si256(alpha, _mm256_and_si256(alphaLanes, full));
        return _mm256_add_epi16(_mm256_srli_epi16(_mm256_mullo_epi16(source, weight), 8),
                                _mm256_srli_epi16(targetPart, 8));
    }
    const __m256i sourceOpaque = _mm256_or_si256(source, _mm256_and_si256(alphaLanes, full));
    const __m256i sourcePart = _mm256_mullo_epi16(sourceOpaque, alpha);
    if (rule == BlendRule::Premultiplied) {
        return _mm256_add_epi16(DivideBy255Avx2(sourcePart), DivideBy255Avx2(targetPart));
    }
    const __m256i targetWeighted = _mm256_mullo_epi16(target, _mm256_add_epi16(keep, _mm256_set1_epi16(1)));
    const __m256i colour = _mm256_srli_epi16(_mm256_add_epi16(sourcePart, targetWeighted), 8);
    const __m256i alphaMix = _mm256_add_epi16(alpha, _mm256_srli_epi16(targetPart, 8));
    return _mm256_or_si256(_mm256_andnot_si256(alphaLanes, colour), _mm256_and_si256(alphaLanes, alphaMix));
}

AELORIA_TARGET_AVX2 __m256i FadedAvx2(__m256i pixels, __m256i fade) {
    const __m256i alpha = DivideBy255Avx2(_mm256_mullo_epi16(_mm256_srli_epi32(pixels, 24), fade));
    return _mm256_or_si256(_mm256_and_si256(pixels, _mm256_set1_epi32(0x00ffffff)),
                           _mm256_slli_epi32(alpha, 24));
}

/// Eight pixels at a time, the rest by the SSE2 path; the unpacking and packing work within each
/// 128-bit half, so every pixel meets its own target and alpha.
AELORIA_TARGET_AVX2 void BlendRowAvx2(BlendRule rule, std::uint32_t* target, const std::uint32_t* source,
                                      int count, std::uint32_t fade) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i opaque = _mm256_set1_epi32(255);
    const __m256i fadeWide = _mm256_set1_epi32(static_cast<int>(fade));
    int i = 0;
    for (; i + 8 <= count; i += 8) {
        __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(source + i));
        if (fade != kNoFade) {
            s = FadedAvx2(s, fadeWide);
        }
        const __m256i alpha = _mm256_srli_epi32(s, 24);
        const __m256i isClear = _mm256_cmpeq_epi32(alpha, zero);
        const __m256i isOpaque = _mm256_cmpeq_epi32(alpha, opaque);
        // All 32 mask bits set read as -1. The target is neither loaded nor stored for a wholly
        // clear group.
        if (_mm256_movemask_epi8(isClear) == -1) {
            continue;
        }
        auto* at = reinterpret_cast<__m256i*>(target + i);
        if (_mm256_movemask_epi8(isOpaque) == -1) {
            _mm256_storeu_si256(at, s);
            continue;
        }
        const __m256i t = _mm256_loadu_si256(at);
        const __m256i alpha16 = _mm256_or_si256(alpha, _mm256_slli_epi32(alpha, 16));
        // Within the two halves, `low` gets pixels 0, 1, 4 and 5 and `high` gets 2, 3, 6 and 7;
        // the pack below works by halves too and restores the order 0 to 7.
        const __m256i low = BlendWideAvx2(rule, _mm256_unpacklo_epi8(s, zero), _mm256_unpacklo_epi8(t, zero),
                                          _mm256_unpacklo_epi32(alpha16, alpha16));
        const __m256i high = BlendWideAvx2(rule, _mm256_unpackhi_epi8(s, zero), _mm256_unpackhi_epi8(t, zero),
                                           _mm256_unpackhi_epi32(alpha16, alpha16));
        const __m256i blended = _mm256_packus_epi16(low, high);
        const __m256i mixed = _mm256_andnot_si256(_mm256_or_si256(isClear, isOpaque), blended);
        _mm256_storeu_si256(at, _mm256_or_si256(mixed, _mm256_or_si256(_mm256_and_si256(isOpaque, s),
                                                                       _mm256_and_si256(isClear, t))));
    }
    // At most seven pixels remain: a row of 15 is blended as 8 here, then 4 and 3 there. The
    // unfaded source is passed on, so `fade` has to go with it.
    BlendRowSse2(rule, target + i, source + i, count - i, fade);
}

AELORIA_TARGET_AVX2 void FillRowAvx2(std::uint32_t* target, int count, __m128i colour, __m128i keep) {
    const __m256i zero = _mm256_setzero_si256();
    // `colour` and `keep` hold two pixels' lanes; repeating them in both halves matches the
    // unpacked layout of the target.
    const __m256i colourWide = _mm256_broadcastsi128_si256(colour);
    const __m256i keepWide = _mm256_broadcastsi128_si256(keep);
    int i = 0;
    for (; i + 8 <= count; i += 8) {
        auto* at = reinterpret_cast<__m256i*>(target + i);
        const __m256i t = _mm256_loadu_si256(at);
        const __m256i low = _mm256_add_epi16(
            DivideBy255Avx2(_mm256_mullo_epi16(_mm256_unpacklo_epi8(t, zero), keepWide)), colourWide);
        const __m256i high = _mm256_add_epi16(
            DivideBy255Avx2(_mm256_mullo_epi16(_mm256_unpackhi_epi8(t, zero), keepWide)), colourWide);
        _mm256_storeu_si256(at, _mm256_packus_epi16(low, high));
    }
    FillRowSse2(target + i, count - i, colour, keep);
}

bool ProcessorHasAvx2() {
    // The library may not have looked at the processor yet if this runs while statics are made.
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") != 0;
}
#else
// Without the AVX2 build the switch stays false, even after SetAvx2Allowed(true).
bool ProcessorHasAvx2() {
    return false;
}
#endif

void BlendRowVector(BlendRule rule, std::uint32_t* target, const std::uint32_t* source, int count,
                    std::uint32_t fade) {
#ifdef AELORIA_BLEND_AVX2
    if (BlendsWithAvx2()) {
        BlendRowAvx2(rule, target, source, count, fade);
        return;
    }
#endif
#ifdef __SSE2__
    BlendRowSse2(rule, target, source, count, fade);
#else
    // The faded scalar loop takes no rule and blends as Premultiplied, which agrees with
    // BlendRowFaded, the one caller that passes a fade.
    if (fade != kNoFade) {
        PixelBlend::BlendRowFadedScalar(target, source, count, static_cast<std::uint8_t>(fade));
    } else {
        PixelBlend::BlendRowScalar(rule, target, source, count);
    }
#endif
}

} // namespace

void PixelBlend::BlendRow(BlendRule rule, std::uint32_t* target, const std::uint32_t* source, int count) {
    BlendRowVector(rule, target, source, count, kNoFade);
}

void PixelBlend::BlendRowScalar(BlendRule rule, std::uint32_t* target, const std::uint32_t* source,
                                int count) {
    for (int i = 0; i < count; ++i) {
        target[i] = BlendPixel(rule, source[i], target[i]);
    }
}

void PixelBlend::BlendRowFaded(std::uint32_t* target, const std::uint32_t* source, int count,
                               std::uint8_t fade) {
    // A fade of 0 would make each source pixel clear and leave the target as it was, so the row is
    // skipped.
    if (fade > 0) {
        BlendRowVector(BlendRule::Premultiplied, target, source, count, fade);
    }
}

void PixelBlend::BlendRowFadedScalar(std::uint32_t* target, const std::uint32_t* source, int count,
                                     std::uint8_t fade) {
    for (int i = 0; i < count; ++i) {
        target[i] = BlendPixel(BlendRule::Premultiplied, FadedPixel(source[i], fade), target[i]);
    }
}

void PixelBlend::FillRow(std::uint32_t* target, int count, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                         std::uint8_t a) {
#ifdef __SSE2__
    // Rounds down just as FillRowScalar does, so the vector part and the scalar tail of one row
    // meet without a seam: 200 at a = 128 gives 100 in both.
    const auto premultiplied = [a](std::uint8_t channel) {
        return static_cast<short>(std::uint32_t{channel} * a / 255);
    };
    const __m128i colour = _mm_set_epi16(a, premultiplied(r), premultiplied(g), premultiplied(b), a,
                                         premultiplied(r), premultiplied(g), premultiplied(b));
    const __m128i keep = _mm_set1_epi16(static_cast<short>(255 - a));
    // Rounds down to a multiple of four: of 10 pixels, 8 go to the vector loop and 2 to the scalar
    // one.
    const int vectorCount = count & ~3;
#ifdef AELORIA_BLEND_AVX2
    if (BlendsWithAvx2()) {
        FillRowAvx2(target, vectorCount, colour, keep);
    } else {
        FillRowSse2(target, vectorCount, colour, keep);
    }
#else
    FillRowSse2(target, vectorCount, colour, keep);
#endif
    FillRowScalar(target + vectorCount, count - vectorCount, r, g, b, a);
#else
    FillRowScalar(target, count, r, g, b, a);
#endif
}

void PixelBlend::FillRowScalar(std::uint32_t* target, int count, std::uint8_t r, std::uint8_t g,
                               std::uint8_t b, std::uint8_t a) {
    // No special case is needed for the ends of the range: a = 0 gives t * 255 / 255 + 0, the
    // target itself, and a = 255 gives 0 plus the full colour.
    const std::uint32_t keep = 255u - a;
    const std::uint32_t colour[4] = {std::uint32_t{b} * a / 255, std::uint32_t{g} * a / 255,
                                     std::uint32_t{r} * a / 255, a};
    for (int i = 0; i < count; ++i) {
        std::uint32_t result = 0;
        for (int channel = 0; channel < 4; ++channel) {
            result |= (Channel(target[i], channel * 8) * keep / 255 + colour[channel]) << (channel * 8);
        }
        target[i] = result;
    }
}

void PixelBlend::CopyRow(std::uint32_t* target, const std::uint32_t* source, int count) {
    // A negative count would turn into a huge size in the cast. memmove also allows the two rows
    // to overlap.
    if (count > 0) {
        std::memmove(target, source, static_cast<std::size_t>(count) * sizeof(std::uint32_t));
    }
}

void PixelBlend::TintRow(std::uint32_t* target, const std::uint32_t* source, int count, std::uint8_t r,
                         std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    // Ordered from the lowest byte up, blue first and alpha last, so that the index times 8 is the
    // channel's shift.
    const std::uint32_t factors[4] = {b, g, r, a};
    for (int i = 0; i < count; ++i) {
        std::uint32_t result = 0;
        for (int channel = 0; channel < 4; ++channel) {
            // The division comes before the shift, so each channel is rounded down within its own
            // byte: 200 with a factor of 128 gives 100.
            result |= Channel(source[i], channel * 8) * factors[channel] / 255 << (channel * 8);
        }
        target[i] = result;
    }
}

bool PixelBlend::UsesAvx2() {
    return BlendsWithAvx2();
}

void PixelBlend::SetAvx2Allowed(bool allowed) {
    // The processor is asked again, so allowing AVX2 cannot switch it on where it is absent. Both
    // blends and fills follow the new setting.
    BlendsWithAvx2() = allowed && ProcessorHasAvx2();
}

} // namespace eng
