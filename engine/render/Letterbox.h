#pragma once

#include "engine/core/Math.h"

namespace eng {

/// Fits the logical screen (`Screen::Bounds`, as tall as the output allows) into an output of any
/// size, keeping its aspect: the largest centred picture that fits, with bars on the two other
/// sides when the output is wider than 9:16 or taller than 9:22, and none in between.
struct Letterbox {
    float scale = 1.0f; ///< output px per logical px
    float offsetX = 0.0f;
    float offsetY = 0.0f;

    /// The fit for an output of `width` × `height` px.
    static Letterbox ForOutput(int width, int height);

    /// A logical point (y down) in output px.
    Vec2 ToOutput(Vec2 logical) const { return {offsetX + logical.x * scale, offsetY + logical.y * scale}; }
    /// An output point in logical px (y down); points on the bars fall outside the logical screen.
    Vec2 ToLogical(Vec2 output) const { return {(output.x - offsetX) / scale, (output.y - offsetY) / scale}; }
};

} // namespace eng
