/*
 * Runs a periodic action from a moment kept in the save data: Start schedules one check, which
 * seeds a missing moment and then calls UpdateAction.
 */
#include "game/data/RepeatingAction.h"

#include "framework/Timer.h"
#include "game/Helper.h"
#include "game/data/GameData.h"

#include <algorithm>
#include <cmath>

namespace Torvik::Aeloria {

void RepeatingAction::Start() {
    Timer::Schedule(*this, kFirstCheckDelay, [this] { FirstCheck(); });
}

void RepeatingAction::FirstCheck() {
    if (GameData* data = GameData::Ins(); data && !data->GetAction(actionName)) {
        // Backdates the first moment. With a period of 3600 and a delay of 60 it lies 3540 seconds
        // back, leaving 60 to wait.
        data->SetActionTime(actionName, Helper::GetCurrentTime() - repeatRateSeconds + inTimeSeconds);
    }
    UpdateAction();
}

void RepeatingAction::UpdateAction() {
    GameData* data = GameData::Ins();
    if (!data || !IsAvaiable()) {
        return;
    }
    // Stored before the event, so listeners already find the new period running.
    data->SetActionTime(actionName);
    onActionReached.Invoke();
}

bool RepeatingAction::IsAvaiable() const {
    GameData* data = GameData::Ins();
    return data && data->IsActionAvailable(actionName, repeatRateSeconds, true);
}

int RepeatingAction::SecondsLeft() const {
    GameData* data = GameData::Ins();
    if (!data || IsAvaiable()) {
        return 0;
    }
    // Drops the fraction: a period of 60 with 12.4 seconds passed gives 47.
    const double left = std::trunc(repeatRateSeconds - data->GetActionDeltaTime(actionName));
    return std::max(0, static_cast<int>(left));
}

} // namespace Torvik::Aeloria
