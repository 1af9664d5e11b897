/*
 * Drops unusable requests, journals each remaining pulse in clamped form, and then hands the same
 * values to the back end when there is one.
 */
#include "engine/haptics/Haptics.h"

#include <algorithm>
#include <cmath>

namespace eng {

void Haptics::Pulse(float strength, int milliseconds) {
    // The clamp below would let a NaN strength through, so non-finite values are stopped here.
    if (milliseconds <= 0 || !std::isfinite(strength)) {
        return;
    }
    const HapticPulse pulse{std::clamp(strength, 0.0f, 1.0f), milliseconds};
    if (m_journal.size() >= kJournalCapacity) {
        m_journal.pop_front();
    }
    m_journal.push_back(pulse);
    if (m_backend) {
        m_backend->Rumble(pulse.strength, pulse.milliseconds);
    }
}

} // namespace eng
