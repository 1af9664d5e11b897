/*
 * Clips a picture against the target and the clip rectangle, then walks the picture's runs row by
 * row, copying opaque spans and blending the others through PixelBlend. Clipping happens in source
 * coordinates, since the runs are stored in them; one fixed offset leads from there to the target.
 */
#include "engine/render/PixelCanvas.h"

#include "engine/render/PixelBlend.h"

#include <algorithm>
#include <cstdint>

namespace eng {

SDL_Rect PixelCanvas::Bounds() const {
    const SDL_Rect whole{0, 0, m_target->w, m_target->h};
    SDL_Rect bounds = whole;
    if (m_clip && !SDL_IntersectRect(&whole, &*m_clip, &bounds)) {
        return {0, 0, 0, 0};
    }
    return bounds;
}

void PixelCanvas::Draw(const PixelImage& image, const SDL_Rect& source, int x, int y, BlendRule rule) {
    // The part of the source that lands inside the drawable area, in source px.
    const SDL_Rect bounds = Bounds();
    // For example, with source.x 10, x -5 and bounds starting at 0, left is 15, and the offsetX of
    // -15 brings that column to target column 0. An empty area from Bounds makes left reach right,
    // so nothing is drawn.
    const int left = std::max({source.x, 0, source.x + bounds.x - x});
    const int top = std::max({source.y, 0, source.y + bounds.y - y});
    const int right = std::min({source.x + source.w, image.width, source.x + bounds.x + bounds.w - x});
    const int bottom = std::min({source.y + source.h, image.height, source.y + bounds.y + bounds.h - y});
    if (left >= right || top >= bottom) {
        return;
    }
    const int offsetX = x - source.x;
    const int offsetY = y - source.y;
    auto* targetPixels = static_cast<std::uint8_t*>(m_target->pixels);
    for (int row = top; row < bottom; ++row) {
        auto* targetRow = reinterpret_cast<std::uint32_t*>(
                              targetPixels + static_cast<std::ptrdiff_t>(row + offsetY) * m_target->pitch) +
                          offsetX;
        const std::uint32_t* sourceRow = image.Row(row);
        for (const PixelRuns::Span& span : image.runs->Row(row)) {
            const int from = std::max<int>(span.x, left);
            const int to = std::min<int>(span.x + span.length, right);
            if (from >= to) {
                continue;
            }
            if (span.kind == PixelRuns::Kind::Opaque) {
                PixelBlend::CopyRow(targetRow + from, sourceRow + from, to - from);
            } else {
                // Such a span may still hold clear or opaque pixels, which BlendRow handles
                // itself.
                PixelBlend::BlendRow(rule, targetRow + from, sourceRow + from, to - from);
            }
        }
    }
}

} // namespace eng
