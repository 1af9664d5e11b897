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

/// The logical screen every scene is laid out for: portrait, always 1080 px wide, and as tall as
/// the real window or phone screen makes it, from 1920 px (9:16, the layout's reference) to 2640 px
/// (9:22). A taller phone shows more of the same layout rather than bands; a screen outside that
/// range gets bars. Screen positions here are in logical px with the origin at the bottom-left and
/// y up, like UI rectangles; pointer events use y down (see `PointerEvent`).
class Screen {
public:
    static constexpr float kWidth = 1080.0f;
    /// The reference height: what layouts and the rules are made for, and the shortest screen.
    static constexpr float kHeight = 1920.0f;
    /// The tallest screen filled without bars (9:22).
    static constexpr float kMaxHeight = kWidth * 22.0f / 9.0f;

    static constexpr float Width() { return kWidth; }
    /// The logical screen's height now, `kHeight` to `kMaxHeight`.
    static float Height() { return s_height; }
    /// Width ÷ height of the reference layout (what the rules see).
    static constexpr float Aspect() { return kWidth / kHeight; }
    /// The whole logical screen (lower-left corner and size, y up).
    static Rect Bounds() { return {0.0f, 0.0f, kWidth, s_height}; }
    /// The logical height an output of `width` × `height` px gets.
    static float HeightFor(int width, int height);
    /// Fits the logical screen to an output of `width` × `height` px (start-up, a resize, a turn
    /// of the phone, tests). The safe area's insets are kept, clamped to the new size. `onPhone`:
    /// the output is a phone's screen, which a wider-than-tall shape means is turned sideways; a
    /// desktop window of that shape is only letterboxed.
    static void FitOutput(int width, int height, bool onPhone = true);
    /// True when a phone's screen is wider than tall: the phone is turned sideways.
    static bool IsLandscape() { return s_landscape; }

    /// The part of the screen that no notch or rounded corner hides, in logical px (lower-left
    /// corner and size, y up). The whole screen on desktop.
    static Rect SafeArea();
    static SafeAreaInsets SafeAreaInsetsPx() { return s_insets; }
    /// Sets the safe area by its insets (start-up from the device or `--safe-area`, tests).
    /// Insets are clamped so the safe area never has a negative size.
    static void SetSafeAreaInsets(SafeAreaInsets insets);

    /// Converts a pointer position (logical px, y down) to a screen position (y up) and back.
    static Vec2 FromPointer(Vec2 pointer) { return {pointer.x, s_height - pointer.y}; }
    static Vec2 ToPointer(Vec2 screen) { return {screen.x, s_height - screen.y}; }

private:
    inline static SafeAreaInsets s_insets;
    inline static float s_height = kHeight;
    inline static bool s_landscape = false;
};

} // namespace eng
