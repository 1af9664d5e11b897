#include "framework/dialogs/BtnBase.h"

namespace Torvik::Veilbox {

void BtnBase::Start() {}

} // namespace Torvik::Veilbox
