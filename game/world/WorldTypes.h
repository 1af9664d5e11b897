#pragma once

// Stand-in for the shared enumerations until they land in game/GameEnums.h; same names and values.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace Torvik::Aeloria {

enum class GameTag : std::int32_t {
    Platform = 0,
    Player = 1,
    LeftCorner = 2,
    RightCorner = 3,
    Collectable = 4,
    Enemy = 5,
    Cloud = 6,
    Trap = 7,
    Live = 8,
    Bouncer = 9,
    Rocket = 10,
};
enum class GameObjectType : std::int32_t { None = 0, Breakable = 1, Moving = 2 };
enum class PlatformSize : std::int32_t { Small = 0, Big = 1 };

template <class E> struct EnumNames;
template <> struct EnumNames<GameTag> {
    static constexpr std::array<std::string_view, 11> names{
        "Platform", "Player", "LeftCorner", "RightCorner", "Collectable", "Enemy",
        "Cloud",    "Trap",   "Live",       "Bouncer",     "Rocket"};
};
template <> struct EnumNames<GameObjectType> {
    static constexpr std::array<std::string_view, 3> names{"None", "Breakable", "Moving"};
};
template <> struct EnumNames<PlatformSize> {
    static constexpr std::array<std::string_view, 2> names{"Small", "Big"};
};

template <class E> constexpr int EnumCount() {
    return static_cast<int>(EnumNames<E>::names.size());
}
template <class E> constexpr std::string_view ToString(E value) {
    const auto index = static_cast<std::int64_t>(value);
    return index >= 0 && index < EnumCount<E>() ? EnumNames<E>::names[static_cast<std::size_t>(index)]
                                                : std::string_view{};
}
template <class E> constexpr std::optional<E> FromString(std::string_view name) {
    for (int i = 0; i < EnumCount<E>(); ++i) {
        if (EnumNames<E>::names[static_cast<std::size_t>(i)] == name) {
            return static_cast<E>(i);
        }
    }
    return std::nullopt;
}

} // namespace Torvik::Aeloria
