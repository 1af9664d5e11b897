#include "game/ui/PauseDialog.h"

#include "engine/core/World.h"
#include "framework/dialogs/DialogDB.h"
#include "game/ui/DialogScenes.h"

#include <string>

namespace Torvik::Aeloria {

void PauseDialog::Show() {
    SettingBaseDialog::Show();
    GetWorld().SetTimeScale(0.0f);
}

void PauseDialog::Close() {
    GetWorld().SetTimeScale(1.0f);
    SettingBaseDialog::Close();
}

void PauseDialog::Replay() {
    Close();
    DialogScenes::Reload();
}

void PauseDialog::BackHome() {
    Close();
    DialogScenes::Load(std::string(ToString(GameScene::Menu)));
}

void PauseDialog::LevelSelect() {
    if (Veilbox::DialogDB* dialogs = Veilbox::DialogDB::Ins()) {
        dialogs->Show(Veilbox::DialogType::LevelSelection, Veilbox::ShowType::REPLACE_CURRENT);
    }
}

} // namespace Torvik::Aeloria
