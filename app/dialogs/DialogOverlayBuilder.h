#pragma once

namespace eng {
class World;
}

namespace Torvik::Aeloria {

/// Builds the scene's dialog overlay: the one dimming backdrop behind the dialog in front, which
/// also swallows taps meant for the screen under it. Every scene that shows dialogs builds one,
/// before anything that may open a dialog when it first runs.
class DialogOverlayBuilder {
public:
    /// Just behind the dialogs, in front of the screens and the HUD.
    static constexpr int kSortingOrder = 99;

    static void Build(eng::World& world);
};

} // namespace Torvik::Aeloria
