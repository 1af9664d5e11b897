#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace eng {
class UIButton;
}

namespace Torvik::Veilbox {

/// Base of buttons with behaviour of their own: on its first frame it binds `OnButtonClick` to
/// the click of the UI button on its own object (when there is one).
class BtnBase : public eng::Component {
public:
    /// The UI button on this object, found on the first frame; null when there is none.
    eng::Ref<eng::UIButton> button;

    /// What a click does; the base does nothing. Called by the button's click event.
    virtual void OnButtonClick() {}

protected:
    /// Looks up the button and binds the click. Overrides call the base.
    void Start() override;
    void OnDestroy() override;

private:
    eng::Event<>::Token m_clickToken = 0;
};

} // namespace Torvik::Veilbox
