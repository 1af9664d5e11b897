#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

#include <optional>
#include <vector>

namespace eng {
class GameObject;
class UIImage;
class UIText;
} // namespace eng

namespace Torvik::Aeloria {

/// The HUD's high-contrast look (`GameData::highContrastHud`): solid dark plates behind the
/// counters, the goal meter, the stars and the pause button, with their texts in `kText`, so each
/// reads at 7:1 or more over any backdrop. Follows the setting from the next frame on; drawing only.
class HighContrastHud : public eng::Component {
public:
    /// The plates' colour: near black, opaque.
    static constexpr eng::Color kPlate = eng::Color::FromBytes(16, 10, 28);
    static constexpr eng::Color kText = eng::Color::FromBytes(255, 255, 255);

    /// Shown only while the look is on; laid out behind the pieces they back.
    std::vector<eng::Ref<eng::GameObject>> plates;
    /// Texts drawn in `kText` while the look is on, in their own colour otherwise.
    std::vector<eng::Ref<eng::UIText>> texts;

    void Update() override;
    /// Puts the look on or off at once.
    void Apply(bool on);
    /// The WCAG contrast ratio of two opaque colours, 1 to 21.
    static float ContrastRatio(eng::Color a, eng::Color b);

private:
    std::optional<bool> m_shown;
    std::vector<eng::Color> m_ownColors;
};

} // namespace Torvik::Aeloria
