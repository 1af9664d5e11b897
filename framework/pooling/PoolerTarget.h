#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace Torvik::Cistern {

/// The pool category. A category only groups pools; requests name it.
enum class PoolerTarget : std::int32_t {
    NONE = 0,
    PLAYER = 1,
    AI = 2,
    AISPAWN = 3,
    VFX = 4,
    COLLECTABLE = 5,
    OTHER = 6
};

/// The value's name as written in warnings and configuration files ("NONE"); empty outside the range.
std::string_view PoolerTargetName(PoolerTarget target);
/// The value named exactly `name`, or nothing.
std::optional<PoolerTarget> PoolerTargetFromName(std::string_view name);

} // namespace Torvik::Cistern
