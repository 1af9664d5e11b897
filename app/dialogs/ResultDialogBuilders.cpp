#include "app/dialogs/DialogTemplates.h"

namespace Torvik::Aeloria {

// These dialogs are still to be built; a kind without a template shows nothing.
eng::TemplatePtr ResultDialogBuilders::Gameover(AppContext&) {
    return nullptr;
}
eng::TemplatePtr ResultDialogBuilders::LevelCompleted(AppContext&) {
    return nullptr;
}

} // namespace Torvik::Aeloria
