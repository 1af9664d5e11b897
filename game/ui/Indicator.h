#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>

namespace eng {
class UIImage;
}

namespace Torvik::Aeloria {

/// One page dot of a paged list: one picture for the page in front, another for the rest.
class Indicator : public eng::Component {
public:
    eng::Ref<eng::UIImage> imgCmp;
    /// Pictures (paths in the content folder) of the page in front and of the others.
    std::string activeSp;
    std::string deactiveSp;

    /// Shows `activeSp` when `active`, else `deactiveSp`; nothing without an image.
    void UpdateUI(bool active);
};

} // namespace Torvik::Aeloria
