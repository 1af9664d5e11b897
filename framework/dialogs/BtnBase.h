#pragma once

#include "engine/core/Component.h"

namespace Torvik::Veilbox {

/// Base of buttons with behaviour of their own: on its first frame it binds `OnButtonClick` to
/// the click of the UI button on its own object (when there is one).
class BtnBase : public eng::Component {
public:
    /// What a click does; the base does nothing. Called by the button's click event.
    virtual void OnButtonClick() {}

protected:
    /// Looks up the button and binds the click. Overrides call the base.
    void Start() override;
};

} // namespace Torvik::Veilbox
