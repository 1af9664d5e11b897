#pragma once

#include "engine/core/WorldService.h"
#include "engine/haptics/HapticsBackend.h"

#include <deque>
#include <memory>

namespace eng {

/// One vibration the game asked for, as the journal keeps it.
struct HapticPulse {
    float strength = 1.0f; ///< 0…1
    int milliseconds = 0;
    bool operator==(const HapticPulse&) const = default;
};

/// Short vibrations. With a back end they reach the device; without one (desktop, headless, a
/// phone without a vibrator) the service stays silent and behaves the same. Either way every
/// pulse is journalled, so tests ask `Journal()` what was felt.
class Haptics : public WorldService {
public:
    /// Pulses kept in the journal; older ones are dropped.
    static constexpr std::size_t kJournalCapacity = 256;

    /// Null: the silent back end.
    explicit Haptics(std::unique_ptr<HapticsBackend> backend = nullptr) : m_backend(std::move(backend)) {}

    /// Plugs in the platform's vibrator (the browser's vibration, once the page may use it);
    /// null makes the service silent.
    void SetBackend(std::unique_ptr<HapticsBackend> backend) { m_backend = std::move(backend); }
    /// True when pulses go nowhere.
    bool IsSilent() const { return !m_backend; }
    /// Vibrates at `strength` (clamped to 0…1) for `milliseconds` (ignored unless positive).
    void Pulse(float strength, int milliseconds);

    /// The latest pulses, oldest first.
    const std::deque<HapticPulse>& Journal() const { return m_journal; }
    void ClearJournal() { m_journal.clear(); }

private:
    std::unique_ptr<HapticsBackend> m_backend;
    std::deque<HapticPulse> m_journal;
};

} // namespace eng
