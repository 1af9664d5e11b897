/*
 * Keeps one shared set of safe-area insets, clamped when stored and turned into a rectangle when
 * read.
 */
#include "engine/render/Screen.h"

#include <algorithm>

namespace eng {

Rect Screen::SafeArea() {
    const float width = std::max(0.0f, kWidth - s_insets.left - s_insets.right);
    const float height = std::max(0.0f, kHeight - s_insets.top - s_insets.bottom);
    return {s_insets.left, s_insets.bottom, width, height};
}

void Screen::SetSafeAreaInsets(SafeAreaInsets insets) {
    insets.left = std::clamp(insets.left, 0.0f, kWidth);
    // Left is clamped first and wins: left 700 with right 600 cuts right to 380, leaving width 0.
    insets.right = std::clamp(insets.right, 0.0f, kWidth - insets.left);
    insets.top = std::clamp(insets.top, 0.0f, kHeight);
    insets.bottom = std::clamp(insets.bottom, 0.0f, kHeight - insets.top);
    s_insets = insets;
}

} // namespace eng
