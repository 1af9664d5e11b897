#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class GameObject;
}

namespace Torvik::Aeloria {

/// The message that asks the player to turn the phone back upright: its cover shows, in front
/// of everything and taking every tap, for as long as the screen is wider than tall. The game is
/// laid out for a portrait phone only; a run under way is paused meanwhile (`RunPause`) and goes
/// on only when the player resumes it.
class TurnUprightCover : public eng::Component {
public:
    /// What the player reads.
    static constexpr const char* kMessage = "Turn your phone upright";

    /// The full-screen cover with the message (the builder wires it; off while upright).
    eng::Ref<eng::GameObject> cover;

protected:
    void Start() override;
    /// Follows the screen's shape every frame, game time stopped or not.
    void Update() override;

private:
    void Show(bool shown);

    bool m_shown = true;
};

} // namespace Torvik::Aeloria
