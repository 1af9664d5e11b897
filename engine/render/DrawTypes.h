#pragma once

#include "engine/core/Math.h"

#include <cstdint>
#include <string>

namespace eng {

/// A rectangle on the logical screen in the renderer's own convention: `x`, `y` is the top-left
/// corner, y grows downwards, in logical px.
using PixelRect = Rect;

/// Insets of a nine-slice picture's fixed border, in the picture's own px.
struct SliceBorder {
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;

    bool IsEmpty() const { return left <= 0.0f && top <= 0.0f && right <= 0.0f && bottom <= 0.0f; }
};

/// One picture to draw.
struct ImageDraw {
    std::string path; ///< in the content folder; empty fills `destination` with `tint`
    PixelRect destination;
    Color tint = Color::White();
    float rotation = 0.0f; ///< degrees, counter-clockwise, about the destination's centre
    bool flipX = false;
    bool flipY = false;
    /// The part of the picture to draw, as fractions of its width and height (x, y from the
    /// top-left); the whole picture by default.
    Rect source{0.0f, 0.0f, 1.0f, 1.0f};
    /// Draws the picture as nine slices: corners keep their size, edges and middle stretch.
    SliceBorder slice;
};

enum class HorizontalAlign : std::uint8_t { Left, Center, Right };
enum class VerticalAlign : std::uint8_t { Top, Middle, Bottom };

/// One text to draw inside a box.
struct TextDraw {
    std::string text;
    std::string font;   ///< empty: the game's rounded font
    float size = 48.0f; ///< em height, logical px
    Color color = Color::White();
    PixelRect box;
    HorizontalAlign horizontal = HorizontalAlign::Center;
    VerticalAlign vertical = VerticalAlign::Middle;
    bool wrap = true; ///< break lines at the box's width
    /// A size, logical px, that fitted the box before: tried first, so a text that stays the same
    /// is measured once (0: none, start from `size` × the renderer's text scale).
    float fittedSize = 0.0f;
};

/// How a text was drawn: the size it took and whether its lines fitted its box.
struct TextFit {
    /// Em height drawn, logical px (0: nothing was drawn).
    float size = 0.0f;
    /// False when the text is larger than its box even at its laid-out size.
    bool fits = true;
};

} // namespace eng
