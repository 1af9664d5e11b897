/*
 * Scales the logical screen by the tighter axis and centres it: a 1080 × 2400 output gets scale 1
 * and offsets 0 and 240.
 */
#include "engine/render/Letterbox.h"

#include "engine/render/Screen.h"

#include <algorithm>

namespace eng {

Letterbox Letterbox::ForOutput(int width, int height) {
    if (width <= 0 || height <= 0) {
        // The default scale of 1 keeps `ToLogical` from dividing by zero.
        return {};
    }
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    const float scale = std::min(w / Screen::kWidth, h / Screen::kHeight);
    return {scale, (w - Screen::kWidth * scale) * 0.5f, (h - Screen::kHeight * scale) * 0.5f};
}

} // namespace eng
