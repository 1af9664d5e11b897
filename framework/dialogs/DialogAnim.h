#pragma once

#include "engine/core/Component.h"

namespace Torvik::Veilbox {

/// The slot where a dialog's entry and exit animation will live; it has no behaviour yet.
/// `Dialog::Anim` finds it on the dialog's own object.
class DialogAnim : public eng::Component {};

} // namespace Torvik::Veilbox
