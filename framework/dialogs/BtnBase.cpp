#include "framework/dialogs/BtnBase.h"

namespace Torvik::Veilbox {

void BtnBase::Start() {
    // Binds OnButtonClick to the click of the UI button on this object once the engine's UI
    // buttons exist; until then only code calls OnButtonClick.
}

} // namespace Torvik::Veilbox
