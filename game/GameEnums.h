#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace Torvik::Aeloria {

/// The object tags the game logic tests; a scene object carries the value's name as its tag.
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

/// The run's state.
enum class GameState : std::int32_t { Starting = 0, Playing = 1, Gameover = 2, Completed = 3 };

/// The player's state; the names are also the character's animation state names.
enum class PlayerState : std::int32_t { Idle = 0, Jump = 1, Fall = 2, InSkill = 3, Die = 4 };

/// The steering mode kept in the save data.
enum class MobileControlType : std::int32_t { Rotate = 0, Touch = 1 };

/// How the chosen control type steers, kept beside it in the save data so that a reader that
/// knows only the control type still steers with its family. `Classic` is each type's own way:
/// held sides for `Touch`, the lean as a speed for `Rotate`.
enum class SteerStyle : std::int32_t {
    Classic = 0,
    /// `Touch`: a tap on a side moves that way, a tap on the same side stops, the other side switches.
    HoldFree = 1,
    /// `Touch`: one tap anywhere reverses the drift; the first tap sets it going right.
    OneSwitch = 2,
    /// `Rotate`: the lean picks a place across the screen and the character heads there.
    Position = 3
};

/// The kind of a platform, and the platform kinds an enemy accepts (`None` is a plain platform).
enum class GameObjectType : std::int32_t { None = 0, Breakable = 1, Moving = 2 };

/// The size class of a platform.
enum class PlatformSize : std::int32_t { Small = 0, Big = 1 };

/// The two scenes, loaded by the value's name.
enum class GameScene : std::int32_t { Menu = 0, Gameplay = 1 };

/// The preference-store keys; the key string is the value's name.
enum class PrefKey : std::int32_t { GameData = 0, IsFirstTime = 1, BestScore = 2 };

/// The quest kinds.
enum class QuestType : std::int32_t {
    LevelUnlock = 0,
    CharacterUnlock = 1,
    EnemyKill = 2,
    ScoreReach = 3,
    Stars = 4
};

/// Every value's name in value order, for each enumeration above.
template <class E> struct EnumNames;

template <> struct EnumNames<GameTag> {
    static constexpr std::array<std::string_view, 11> names{
        "Platform", "Player", "LeftCorner", "RightCorner", "Collectable", "Enemy",
        "Cloud",    "Trap",   "Live",       "Bouncer",     "Rocket"};
};
template <> struct EnumNames<GameState> {
    static constexpr std::array<std::string_view, 4> names{"Starting", "Playing", "Gameover", "Completed"};
};
template <> struct EnumNames<PlayerState> {
    static constexpr std::array<std::string_view, 5> names{"Idle", "Jump", "Fall", "InSkill", "Die"};
};
template <> struct EnumNames<MobileControlType> {
    static constexpr std::array<std::string_view, 2> names{"Rotate", "Touch"};
};
template <> struct EnumNames<SteerStyle> {
    static constexpr std::array<std::string_view, 4> names{"Classic", "HoldFree", "OneSwitch", "Position"};
};
template <> struct EnumNames<GameObjectType> {
    static constexpr std::array<std::string_view, 3> names{"None", "Breakable", "Moving"};
};
template <> struct EnumNames<PlatformSize> {
    static constexpr std::array<std::string_view, 2> names{"Small", "Big"};
};
template <> struct EnumNames<GameScene> {
    static constexpr std::array<std::string_view, 2> names{"Menu", "Gameplay"};
};
template <> struct EnumNames<PrefKey> {
    static constexpr std::array<std::string_view, 3> names{"GameData", "IsFirstTime", "BestScore"};
};
template <> struct EnumNames<QuestType> {
    static constexpr std::array<std::string_view, 5> names{"LevelUnlock", "CharacterUnlock", "EnemyKill",
                                                           "ScoreReach", "Stars"};
};

/// How many values the enumeration has (its values run from 0 without gaps).
template <class E> constexpr int EnumCount() {
    return static_cast<int>(EnumNames<E>::names.size());
}

/// The value's name ("Platform" for `GameTag::Platform`); empty for a value outside the enumeration.
template <class E> constexpr std::string_view ToString(E value) {
    const auto index = static_cast<std::int64_t>(value);
    return index >= 0 && index < EnumCount<E>() ? EnumNames<E>::names[static_cast<std::size_t>(index)]
                                                : std::string_view{};
}

/// The value whose name is exactly `name` (case-sensitive), or nothing.
template <class E> constexpr std::optional<E> FromString(std::string_view name) {
    for (int i = 0; i < EnumCount<E>(); ++i) {
        if (EnumNames<E>::names[static_cast<std::size_t>(i)] == name) {
            return static_cast<E>(i);
        }
    }
    return std::nullopt;
}

} // namespace Torvik::Aeloria
