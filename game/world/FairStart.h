#pragma once

#include <string>
#include <vector>

namespace Torvik::Aeloria {

/// What a run lets its platforms carry, platform by platform in the order they are placed, so
/// that it opens fairly and every danger is met first where it can be read:
/// - the opening climb, the platforms less than `openingHeight` units above the first one, is
///   plain (no platform gives way or moves), carries nothing that kills or launches, and stands
///   in a column over the first platform, at most `openingReach` units to either side, so a
///   bounce that misses one still comes down on one below;
/// - a kind of enemy or trap not met before goes only on a plain platform that stands still,
///   with nothing deadly on the platform below it and nothing deadly on the one above it.
/// Pickups and decorations are never held back.
class FairStart {
public:
    /// What an object placed on a platform does to the player.
    enum class Threat { Harmless, Deadly, Launcher };

    /// A run whose first platform stands at `firstY`; an `openingHeight` of 0 or less has no
    /// opening climb.
    void Begin(float firstY, float openingHeight, float openingReach);
    /// Whether a platform at height `y` belongs to the opening climb.
    bool InOpening(float y) const;
    /// The x of a platform drawn at (`x`, `y`) in a run whose first platform stands at `firstX`:
    /// in the opening climb brought within reach of `firstX`, elsewhere `x`.
    float PlaceX(float x, float y, float firstX) const;
    /// Whether the platform being placed, at `y` and `plainAndStill` or not, may carry object
    /// `key` that is a `threat`.
    bool Allows(float y, bool plainAndStill, const std::string& key, Threat threat) const;
    /// Records what the platform being placed carries (an empty key: nothing); every platform
    /// placed after the first one reports, so that the neighbours of a first meeting are known.
    void Placed(const std::string& key, Threat threat);
    /// Whether a deadly object of `key` has been placed in this run.
    bool HasMet(const std::string& key) const;

private:
    float m_firstY = 0.0f;
    float m_openingHeight = 0.0f;
    float m_openingReach = 0.0f;
    std::vector<std::string> m_met;
    bool m_previousDeadly = false;
    bool m_previousFirstMeeting = false;
};

} // namespace Torvik::Aeloria
