#pragma once

#include "engine/core/Component.h"

namespace Torvik::Aeloria {

/// Lays the shown children of its object out side by side, centred on it and `spacing` logical
/// px apart centre to centre, so that a row whose buttons come and go never leans to one side.
/// Hidden children keep no place.
class ButtonRow : public eng::Component {
public:
    float spacing = 0.0f;

    /// Puts the shown children in place; call it whenever one is shown or hidden.
    void Arrange();
};

} // namespace Torvik::Aeloria
