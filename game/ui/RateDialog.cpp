/*
 * Runs the base yes behaviour, stores the rated flag if save data exists, then opens the store.
 */
#include "game/ui/RateDialog.h"

#include "game/Helper.h"
#include "game/data/GameData.h"

namespace Torvik::Aeloria {

void RateDialog::OnYesClick() {
    YesNoDialog::OnYesClick();
    if (GameData* data = GameData::Ins()) {
        data->isUserRated = true;
        data->SaveData();
    }
    Helper::OpenStore();
}

} // namespace Torvik::Aeloria
