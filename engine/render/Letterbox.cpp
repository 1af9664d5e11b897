/*
 * Takes the smaller of the width and height ratios as the scale and splits the leftover evenly
 * between opposite sides.
 */
#include "engine/render/Letterbox.h"

#include "engine/render/Screen.h"

#include <algorithm>

namespace eng {

Letterbox Letterbox::ForOutput(int width, int height) {
    // An output without area gets scale 1 and no offsets, so ToLogical still has a non-zero
    // divisor.
    if (width <= 0 || height <= 0) {
        return {};
    }
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    const float logicalHeight = Screen::Height();
    const float scale = std::min(w / Screen::kWidth, h / logicalHeight);
    return {scale, (w - Screen::kWidth * scale) * 0.5f, (h - logicalHeight * scale) * 0.5f};
}

} // namespace eng
