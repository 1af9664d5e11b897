#pragma once

namespace Torvik::Aeloria {

/// How large the player wants the game's texts: a percentage of their laid-out size, from 100 to
/// 150 in steps of 25 (`GameData::textSize`), or for the whole session the size the start asked for
/// (`--text-size`), which stores nothing. Only drawing reads it.
class TextSize {
public:
    static constexpr int kSmallest = 100;
    static constexpr int kLargest = 150;
    static constexpr int kStep = 25;

    /// The size in effect, percent.
    static int Percent();
    /// `Percent` as a factor (1 to 1.5).
    static float Scale() { return static_cast<float>(Percent()) / 100.0f; }
    /// The size one step up (`larger`) or down from `percent`, kept within 100 to 150.
    static int Stepped(int percent, bool larger);
    /// `percent` on a step within the range: the nearest step, rounding up between two.
    static int Snapped(int percent);
    /// Draws every text at `percent` for the session whatever the setting says (0: the setting
    /// decides again).
    static void ForceForSession(int percent) { s_forced = percent == 0 ? 0 : Snapped(percent); }

private:
    inline static int s_forced = 0;
};

} // namespace Torvik::Aeloria
