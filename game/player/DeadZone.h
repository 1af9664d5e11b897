#pragma once

#include "engine/core/Component.h"

namespace Torvik::Aeloria {

/// The trigger area that rides with the camera over the whole view. The player leaving it dies
/// and is switched off; platforms and enemies leaving it are cleared and go back to their pools.
/// Other objects ride on their platforms and go with them.
class DeadZone : public eng::Component {
protected:
    void OnTriggerExit2D(eng::Collider2D& other) override;
};

} // namespace Torvik::Aeloria
