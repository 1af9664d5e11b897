/*
 * Decides, platform by platform, what a run may carry. `Begin` resets the state; for one platform
 * `Allows` has to be asked before `Placed` is called, because `Placed` overwrites the record of
 * the previous platform that `Allows` reads.
 */
#include "game/world/FairStart.h"

#include <algorithm>

namespace Torvik::Aeloria {

void FairStart::Begin(float firstY, float openingHeight, float openingReach) {
    m_firstY = firstY;
    m_openingHeight = openingHeight;
    // A negative reach would put the lower bound in `PlaceX` above the upper one, which std::clamp
    // does not permit.
    m_openingReach = std::max(openingReach, 0.0f);
    m_met.clear();
    m_previousDeadly = false;
    m_previousFirstMeeting = false;
}

bool FairStart::InOpening(float y) const {
    return y - m_firstY < m_openingHeight;
}

float FairStart::PlaceX(float x, float y, float firstX) const {
    return InOpening(y) ? std::clamp(x, firstX - m_openingReach, firstX + m_openingReach) : x;
}

bool FairStart::HasMet(const std::string& key) const {
    return std::find(m_met.begin(), m_met.end(), key) != m_met.end();
}

bool FairStart::Allows(float y, bool plainAndStill, const std::string& key, Threat threat) const {
    if (threat == Threat::Harmless) {
        return true;
    }
    if (InOpening(y)) {
        return false;
    }
    if (threat == Threat::Launcher) {
        return true;
    }
    // The platform above a first meeting stays clear, so the newcomer is the only danger in reach.
    if (m_previousFirstMeeting) {
        return false;
    }
    return HasMet(key) || (plainAndStill && !m_previousDeadly);
}

void FairStart::Placed(const std::string& key, Threat threat) {
    const bool deadly = threat == Threat::Deadly;
    // Worked out before the key is stored below; afterwards `HasMet` would be true and no meeting
    // would count as first.
    m_previousFirstMeeting = deadly && !HasMet(key);
    m_previousDeadly = deadly;
    if (m_previousFirstMeeting) {
        m_met.push_back(key);
    }
}

} // namespace Torvik::Aeloria
