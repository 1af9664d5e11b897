/*
 * Keeps the logical screen's height and its safe-area insets consistent: FitOutput derives the
 * height from the output's shape, then has the insets clamped to it, and SafeArea reads both.
 */
#include "engine/render/Screen.h"

#include <algorithm>

namespace eng {

Rect Screen::SafeArea() {
    const float width = std::max(0.0f, kWidth - s_insets.left - s_insets.right);
    const float height = std::max(0.0f, s_height - s_insets.top - s_insets.bottom);
    return {s_insets.left, s_insets.bottom, width, height};
}

void Screen::SetSafeAreaInsets(SafeAreaInsets insets) {
    insets.left = std::clamp(insets.left, 0.0f, kWidth);
    insets.right = std::clamp(insets.right, 0.0f, kWidth - insets.left);
    insets.top = std::clamp(insets.top, 0.0f, s_height);
    insets.bottom = std::clamp(insets.bottom, 0.0f, s_height - insets.top);
    s_insets = insets;
}

float Screen::HeightFor(int width, int height) {
    if (width <= 0 || height <= 0) {
        return kHeight;
    }
    const float tall = kWidth * static_cast<float>(height) / static_cast<float>(width);
    // An 1170 × 2532 output gives 1080 * 2532 / 1170, about 2337, which stands; 1920 × 1080 gives
    // 607.5, which is raised to 1920.
    return std::clamp(tall, kHeight, kMaxHeight);
}

void Screen::FitOutput(int width, int height, bool onPhone) {
    s_height = HeightFor(width, height);
    s_landscape = onPhone && width > 0 && height > 0 && width > height;
    SetSafeAreaInsets(s_insets);
}

} // namespace eng
