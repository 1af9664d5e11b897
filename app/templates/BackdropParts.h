#pragma once

namespace eng {
class GameObject;
}

namespace Torvik::Aeloria {

/// What makes a level backdrop move: each picture layer (the root's children, far to near)
/// follows the camera at its own rate and is stacked four high (and mirrored to each side) so it
/// fills any screen and repeats as the camera climbs, and a few clouds drift across the view
/// between the far and the middle layer.
struct BackdropParts {
    /// Share of the camera's climb that the far, the middle and the near layer follow.
    static constexpr float kFarParallax = 0.9f;
    static constexpr float kMidParallax = 0.75f;
    static constexpr float kNearParallax = 0.5f;

    /// Adds the layers' motion, and the clouds when `clouds`, to a backdrop whose layers are built.
    static void Add(eng::GameObject& root, bool clouds = true);
};

} // namespace Torvik::Aeloria
