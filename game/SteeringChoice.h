#pragma once

#include "game/GameEnums.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace Torvik::Aeloria {

/// The steering modes and assists the control choice offers, and the names a replay gives the
/// assists a run used. Pure data and rules, shared by the dialog, the save data's checks and the
/// replays.
struct SteeringChoice {
    /// One mode as offered: the stored pair and the name of its button ("ControlTap").
    struct Mode {
        MobileControlType type = MobileControlType::Touch;
        SteerStyle style = SteerStyle::Classic;
        std::string_view id;
    };
    /// In the order the dialog lists them.
    static constexpr std::array<Mode, 5> kModes{{
        {MobileControlType::Touch, SteerStyle::Classic, "Touch"},
        {MobileControlType::Touch, SteerStyle::HoldFree, "Tap"},
        {MobileControlType::Touch, SteerStyle::OneSwitch, "OneSwitch"},
        {MobileControlType::Rotate, SteerStyle::Classic, "Tilt"},
        {MobileControlType::Rotate, SteerStyle::Position, "TiltAim"},
    }};
    /// The game speeds offered, percent of the normal pace.
    static constexpr std::array<int, 3> kGameSpeeds{100, 80, 60};

    /// The names a replay's "assists" list uses (a score server reads exactly these).
    static constexpr std::string_view kSpeed80 = "speed80";
    static constexpr std::string_view kSpeed60 = "speed60";
    static constexpr std::string_view kSteering = "steering";

    /// Whether `style` is one of `type`'s offered modes.
    static bool IsOffered(MobileControlType type, SteerStyle style);
    static bool IsGameSpeed(int percent);
    /// The place of the pair in `kModes`, or `kModes.size()` when it is not offered.
    static std::size_t IndexOf(MobileControlType type, SteerStyle style);
    /// The assist a game speed is (empty at 100).
    static std::string_view SpeedAssist(int percent);
    /// Whether `name` is one of the assist names above.
    static bool IsAssistName(std::string_view name);
    /// Adds `name` to `assists` unless it is there already, keeping the order of first use.
    static void AddAssist(std::vector<std::string>& assists, std::string_view name);
};

} // namespace Torvik::Aeloria
