/*
 * Writes pictures and plain fills straight into the rows of a 32-bit surface. Draw and Fill both
 * cut their work to Bounds, the surface within the clip, before Row hands out a pointer, since Row
 * checks nothing itself. Draw then walks the picture's precomputed spans and passes each visible
 * piece to a PixelBlend row routine.
 */
#include "engine/render/PixelCanvas.h"

#include "engine/render/PixelBlend.h"

#include <algorithm>
#include <cstdint>

namespace eng {

SDL_Rect PixelCanvas::Bounds() const {
    const SDL_Rect whole{0, 0, m_target->w, m_target->h};
    SDL_Rect bounds = whole;
    // Without an overlap the zero-sized result leaves Draw and Fill nothing to do.
    if (m_clip && !SDL_IntersectRect(&whole, &*m_clip, &bounds)) {
        return {0, 0, 0, 0};
    }
    return bounds;
}

std::uint32_t* PixelCanvas::Row(int y) const {
    // The surface's pitch counts bytes, so the step is taken on a byte pointer; PixelImage's pitch
    // counts pixels.
    return reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(m_target->pixels) +
                                            static_cast<std::ptrdiff_t>(y) * m_target->pitch);
}

void PixelCanvas::Draw(const PixelImage& image, const SDL_Rect& source, int x, int y, BlendRule rule,
                       std::uint8_t fade) {
    if (fade == 0) {
        return;
    }
    // The part of the source that lands inside the drawable area, in source px.
    const SDL_Rect bounds = Bounds();
    // With source.x 10, x 5 and bounds.x 20, left is 25: source column 25 lands on output column
    // 20.
    const int left = std::max({source.x, 0, source.x + bounds.x - x});
    const int top = std::max({source.y, 0, source.y + bounds.y - y});
    const int right = std::min({source.x + source.w, image.width, source.x + bounds.x + bounds.w - x});
    const int bottom = std::min({source.y + source.h, image.height, source.y + bounds.y + bounds.h - y});
    if (left >= right || top >= bottom) {
        return;
    }
    const int offsetX = x - source.x;
    const int offsetY = y - source.y;
    const bool faded = fade != 255;
    for (int row = top; row < bottom; ++row) {
        // Shifted by offsetX so that one source column indexes both rows.
        std::uint32_t* targetRow = Row(row + offsetY) + offsetX;
        const std::uint32_t* sourceRow = image.Row(row);
        for (const PixelRuns::Span& span : image.runs->Row(row)) {
            const int from = std::max<int>(span.x, left);
            const int to = std::min<int>(span.x + span.length, right);
            if (from >= to) {
                continue;
            }
            if (faded) {
                // Faded, no pixel is opaque any more.
                PixelBlend::BlendRowFaded(targetRow + from, sourceRow + from, to - from, fade);
            } else if (span.kind == PixelRuns::Kind::Opaque) {
                // Opaque spans ignore the rule; it matters only for blended spans at full fade.
                PixelBlend::CopyRow(targetRow + from, sourceRow + from, to - from);
            } else {
                PixelBlend::BlendRow(rule, targetRow + from, sourceRow + from, to - from);
            }
        }
    }
}

void PixelCanvas::Fill(const SDL_Rect& area, std::uint32_t argb) {
    SDL_Rect inside{};
    const SDL_Rect bounds = Bounds();
    if (!SDL_IntersectRect(&area, &bounds, &inside)) {
        return;
    }
    // The cast keeps the low eight bits: 0x80FF4020 shifted by 16 gives 0xFF.
    const auto channel = [argb](int shift) { return static_cast<std::uint8_t>(argb >> shift); };
    for (int row = inside.y; row < inside.y + inside.h; ++row) {
        PixelBlend::FillRow(Row(row) + inside.x, inside.w, channel(16), channel(8), channel(0), channel(24));
    }
}

} // namespace eng
