#include "app/dialogs/DialogTemplates.h"

namespace Torvik::Aeloria {

// These dialogs are still to be built; a kind without a template shows nothing.
eng::TemplatePtr SettingDialogBuilders::Setting(AppContext&) {
    return nullptr;
}
eng::TemplatePtr SettingDialogBuilders::Pause(AppContext&) {
    return nullptr;
}
eng::TemplatePtr SettingDialogBuilders::ChoseControl(AppContext&) {
    return nullptr;
}

} // namespace Torvik::Aeloria
