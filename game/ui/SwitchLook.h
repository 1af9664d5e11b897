#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

#include <string>

namespace eng {
class UIImage;
class UIText;
} // namespace eng

namespace Torvik::Aeloria {

/// The look of an on/off switch: its state written out ("On", "Off") and a picture of its own for
/// each state, so that the state reads at a glance and not from a small mark.
class SwitchLook : public eng::Component {
public:
    static constexpr const char* kOnText = "On";
    static constexpr const char* kOffText = "Off";

    eng::Ref<eng::UIImage> picture;
    eng::Ref<eng::UIText> stateTxt;
    /// The switch's name; optional, coloured with the state.
    eng::Ref<eng::UIText> nameTxt;
    /// Pictures (paths in the content folder) of the switch while on and while off.
    std::string onSp;
    std::string offSp;
    eng::Color onColor = eng::Color::White();
    eng::Color offColor = eng::Color::White();

    /// Shows the switch as on or off.
    void Show(bool on);
    /// Whether the switch shows as on.
    bool IsShownOn() const { return m_on; }

private:
    bool m_on = false;
};

} // namespace Torvik::Aeloria
