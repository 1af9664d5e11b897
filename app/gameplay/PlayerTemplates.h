#pragma once

#include "engine/core/Result.h"
#include "engine/core/Template.h"

#include <map>
#include <string>

namespace Torvik::Aeloria {

struct AppContext;

/// The player character templates of the roster, by the roster's template key ("player_fox").
/// Each character draws its art from content/art/characters/<id>/ with the animation states the
/// manifest's "characters" entry lists (`Idle`, `Jump`, `Fall`, `Die`, `InSkill`).
class PlayerTemplates {
public:
    /// Character picture size and body, world units.
    static constexpr float kBodyWidth = 0.8f;
    static constexpr float kBodyHeight = 0.9f;
    /// The landing collider under the character, its stomp probe just below it.
    static constexpr float kFeetY = -0.5f;
    static constexpr float kFeetWidth = 0.6f;
    static constexpr float kFeetHeight = 0.1f;
    static constexpr float kProbeY = -0.6f;
    static constexpr float kProbeRadius = 0.25f;
    /// Drawing order of the character (in front of the world's objects) and of its rocket.
    static constexpr int kCharacterOrder = 10;
    static constexpr int kRocketOrder = 9;

    using Templates = std::map<std::string, eng::TemplatePtr>;

    /// One template per roster character. Refused, naming the manifest, the character and the
    /// reason, when the art manifest does not describe every character with all its animation
    /// states.
    [[nodiscard]] static eng::Result<Templates> Make(const AppContext& context);
};

} // namespace Torvik::Aeloria
