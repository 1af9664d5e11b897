#include "app/dialogs/DialogTemplates.h"

namespace Torvik::Aeloria {

// These dialogs are still to be built; a kind without a template shows nothing.
eng::TemplatePtr SmallDialogBuilders::RateUs(AppContext&) {
    return nullptr;
}
eng::TemplatePtr SmallDialogBuilders::QuitGame(AppContext&) {
    return nullptr;
}
eng::TemplatePtr SmallDialogBuilders::OpenGift(AppContext&) {
    return nullptr;
}
eng::TemplatePtr SmallDialogBuilders::Reward(AppContext&) {
    return nullptr;
}
eng::TemplatePtr SmallDialogBuilders::Message(AppContext&) {
    return nullptr;
}
eng::TemplatePtr SmallDialogBuilders::OutOfCoin(AppContext&) {
    return nullptr;
}

} // namespace Torvik::Aeloria
