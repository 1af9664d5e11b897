#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class UIButton;
}

namespace Torvik::Aeloria {

/// Gives the button on its own object the click sound.
class SoundBtn : public eng::Component {
protected:
    void Awake() override;
    void Start() override;

private:
    eng::Ref<eng::UIButton> m_btn;
};

} // namespace Torvik::Aeloria
