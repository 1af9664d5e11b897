#pragma once

#include "framework/dialogs/BtnBase.h"
#include "framework/dialogs/DialogType.h"
#include "framework/dialogs/ShowType.h"

namespace Torvik::Veilbox {

/// A button that opens a dialog of a configured kind with a configured show mode.
class OpenDialogBtn : public BtnBase {
public:
    DialogType dialogType = DialogType::LevelSelection;
    ShowType dialogShow = ShowType::NOT_SHOW_WHEN_OTHER_ACTIVE;

    /// `DialogDB::Show(dialogType, dialogShow)`; nothing without a manager.
    void OnButtonClick() override;
};

} // namespace Torvik::Veilbox
