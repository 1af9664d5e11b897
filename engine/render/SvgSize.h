#pragma once

#include "engine/core/Math.h"

#include <filesystem>
#include <optional>

namespace eng {

/// The size in px an SVG picture is rasterised at when no size is asked for, read from the
/// `width` and `height` of its root element without rasterising it. Empty when the file cannot be
/// read or gives its size some other way (units, percentages, only a view box): rasterise it then.
std::optional<Vec2> SvgSize(const std::filesystem::path& file);

} // namespace eng
