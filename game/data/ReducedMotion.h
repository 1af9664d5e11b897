#pragma once

namespace Torvik::Aeloria {

/// Whether the screen should keep still: no camera shake, no flashes, no squash and stretch. On
/// when the player turned "Reduced motion" on in the settings (`GameData::reducedMotion`), or for
/// the whole session when the start asked for it (`--reduced-motion`), which stores nothing.
/// Only drawing reads it: the rules run the same either way.
class ReducedMotion {
public:
    static bool IsOn();
    /// Turns reduced motion on for the session whatever the setting says (false: the setting
    /// decides again).
    static void ForceForSession(bool forced) { s_forced = forced; }
    static bool IsForcedForSession() { return s_forced; }

private:
    inline static bool s_forced = false;
};

} // namespace Torvik::Aeloria
