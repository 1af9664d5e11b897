/*
 * Works out the cut lines of a nine-piece panel: four per axis in the picture and four per axis on
 * the output. Neighbouring pieces share a line, and Source and Target read their rectangles from
 * these arrays.
 */
#include "engine/render/PanelLayout.h"

#include <algorithm>
#include <cmath>

namespace eng {

PanelLayout PanelLayout::For(const SliceBorder& slice, const SDL_FRect& destination, Vec2 natural,
                             int pictureWidth, int pictureHeight, float scale) {
    const float width = static_cast<float>(pictureWidth);
    const float height = static_cast<float>(pictureHeight);
    // Turns the slice's natural px into picture px, for both axes: a picture 200 px wide with a
    // natural width of 100 gives 2, so a border of 12 is cut at 24.
    const float toTexture = width / natural.x;
    // Borders shrink together when the destination is smaller than they are.
    const float fitX = std::min(1.0f, destination.w / std::max(1.0f, (slice.left + slice.right) * scale));
    // The floor of 1 avoids dividing by zero when there are no borders.
    const float fitY = std::min(1.0f, destination.h / std::max(1.0f, (slice.top + slice.bottom) * scale));
    // One factor for both axes keeps the corners in proportion. Borders of 20 + 20 at scale 1 in a
    // width of 30 give 0.75: each takes 15 and the middle column vanishes.
    const float fit = std::min(fitX, fitY);
    PanelLayout layout{{0.0f, slice.left * toTexture, width - slice.right * toTexture, width},
                       {0.0f, slice.top * toTexture, height - slice.bottom * toTexture, height},
                       {},
                       {}};
    // Whole output px, so that the nine pieces meet without seams.
    const float targetX[4] = {std::round(destination.x), std::round(destination.x + slice.left * scale * fit),
                              std::round(destination.x + destination.w - slice.right * scale * fit),
                              std::round(destination.x + destination.w)};
    const float targetY[4] = {std::round(destination.y), std::round(destination.y + slice.top * scale * fit),
                              std::round(destination.y + destination.h - slice.bottom * scale * fit),
                              std::round(destination.y + destination.h)};
    for (int i = 0; i < 4; ++i) {
        layout.targetX[i] = static_cast<int>(targetX[i]);
        layout.targetY[i] = static_cast<int>(targetY[i]);
    }
    return layout;
}

} // namespace eng
