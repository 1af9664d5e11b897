/*
 * Reads the save data on each refresh and switches a control only when its active state differs
 * from the one wanted.
 */
#include "game/ui/SteeringControls.h"

#include "engine/core/GameObject.h"
#include "game/data/GameData.h"

namespace Torvik::Aeloria {

void SteeringControls::Refresh() {
    // Without save data `oneSwitch` is false, so the two side controls show.
    const GameData* data = GameData::Ins();
    const bool oneSwitch =
        data && data->controlType == MobileControlType::Touch && data->steerStyle == SteerStyle::OneSwitch;
    Show(leftControl, !oneSwitch);
    Show(rightControl, !oneSwitch);
    Show(switchControl, oneSwitch);
}

void SteeringControls::Show(const eng::Ref<eng::GameObject>& control, bool shown) {
    if (eng::GameObject* object = control.Get(); object && object->ActiveSelf() != shown) {
        object->SetActive(shown);
    }
}

} // namespace Torvik::Aeloria
