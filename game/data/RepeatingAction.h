#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <string>

namespace Torvik::Aeloria {

/// Something that becomes due again `repeatRateSeconds` after it was last taken, measured with
/// the save data's timed action `actionName`, so the period runs on while the game is closed. The
/// period is measured on the save data's fair clock (`GameData::TrustedNow`): turning the device
/// clock back neither pays early nor makes the wait longer.
/// One second after the object first runs it stores a first moment (when none is stored) and
/// checks once.
class RepeatingAction : public eng::Component {
public:
    std::string actionName;    ///< the timed action's name (its record key adds "_time")
    int repeatRateSeconds = 1; ///< the period, seconds
    int inTimeSeconds = 0;     ///< on the very first check, the action is due this much later
    /// Raised by the base check when the action is due.
    eng::Event<> onActionReached;

    /// The delay between the first run and the first check, seconds of game time.
    static constexpr float kFirstCheckDelay = 1.0f;

    /// Whether the period has passed since the action was last taken (or it never was).
    bool IsAvaiable() const;
    /// The seconds left of the period; 0 when due.
    int SecondsLeft() const;

protected:
    /// Schedules the first check. Overrides call the base first.
    void Start() override;
    /// The due check: when due, stores the current moment and raises `onActionReached`.
    virtual void UpdateAction();

private:
    void FirstCheck();
};

} // namespace Torvik::Aeloria
