#pragma once

namespace eng {
class World;
}

namespace Torvik::Aeloria {

/// Builds the "turn your phone upright" cover (a persisting object, in front of the fader).
class TurnUprightBuilder {
public:
    /// In front of every screen, dialog and the fader.
    static constexpr int kSortingOrder = 1100;

    static void Build(eng::World& world);
};

} // namespace Torvik::Aeloria
