#pragma once

#include "engine/core/Math.h"

namespace eng {

/// Insets of the safe area from each edge of the logical screen, in logical px (a notch at the
/// top, a gesture bar at the bottom).
struct SafeAreaInsets {
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;

    constexpr bool operator==(const SafeAreaInsets&) const = default;
};

/// The logical screen every scene is laid out for: portrait 1080 × 1920 px, letterboxed into the
/// real window or phone screen. Screen positions here are in logical px with the origin at the
/// bottom-left and y up, like UI rectangles; pointer events use y down (see `PointerEvent`).
class Screen {
public:
    static constexpr float kWidth = 1080.0f;
    static constexpr float kHeight = 1920.0f;

    static constexpr float Width() { return kWidth; }
    static constexpr float Height() { return kHeight; }
    static constexpr float Aspect() { return kWidth / kHeight; }

    /// The part of the screen that no notch or rounded corner hides, in logical px (lower-left
    /// corner and size, y up). The whole screen on desktop.
    static Rect SafeArea();
    static SafeAreaInsets SafeAreaInsetsPx() { return s_insets; }
    /// Sets the safe area by its insets (start-up from the device or `--safe-area`, tests).
    /// Insets are clamped so the safe area never has a negative size.
    static void SetSafeAreaInsets(SafeAreaInsets insets);

    /// Converts a pointer position (logical px, y down) to a screen position (y up) and back.
    static constexpr Vec2 FromPointer(Vec2 pointer) { return {pointer.x, kHeight - pointer.y}; }
    static constexpr Vec2 ToPointer(Vec2 screen) { return {screen.x, kHeight - screen.y}; }

private:
    inline static SafeAreaInsets s_insets;
};

} // namespace eng
