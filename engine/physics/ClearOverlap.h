#pragma once

#include <box2d/b2_math.h>

#include <optional>

class b2Shape;

namespace eng {

/// Whether two shapes plainly touch or plainly do not, as `b2TestOverlap` would answer, without
/// its distance search: true for two unturned boxes that overlap by more than a rounding's margin,
/// false for two polygons whose boxes lie further apart than their skins and that margin. Empty
/// for every other case (other shapes, turned boxes that overlap, shapes about to touch), which
/// is left to `b2TestOverlap`.
std::optional<bool> ClearOverlap(const b2Shape& a, const b2Transform& poseA, const b2Shape& b,
                                 const b2Transform& poseB);

} // namespace eng
