#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class UIButton;
class UIText;
} // namespace eng

namespace Torvik::Aeloria {

/// One line of the Boards screen: a text on the left and, on an entry whose run can be raced, the
/// "Race this ghost" button on the right. Headings and submission states use the same line with
/// the button hidden.
class BoardRowUI : public eng::Component {
public:
    eng::Ref<eng::UIText> label;
    eng::Ref<eng::UIText> detail;
    eng::Ref<eng::UIButton> raceButton;
};

} // namespace Torvik::Aeloria
