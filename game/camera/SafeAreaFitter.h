#pragma once

#include "engine/core/Component.h"

namespace Torvik::Aeloria {

/// Anchors the UI rectangle on its object to the screen's safe area when it wakes, so a panel
/// keeps clear of notches and rounded corners. A later change of the safe area is not followed.
class SafeAreaFitter : public eng::Component {
protected:
    void Awake() override;
};

} // namespace Torvik::Aeloria
