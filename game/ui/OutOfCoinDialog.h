#pragma once

#include "framework/dialogs/Dialog.h"

namespace Torvik::Aeloria {

/// Tells the player that the coins do not reach a price; its template's button closes it.
class OutOfCoinDialog : public Veilbox::Dialog {};

} // namespace Torvik::Aeloria
