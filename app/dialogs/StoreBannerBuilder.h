#pragma once

namespace eng {
class World;
}

namespace Torvik::Aeloria {

/// Builds the scene's banner on how the saves fare (`StoreBanner`): a strip near the top of the
/// safe area, in front of the dialogs, hidden while there is nothing to say. Every scene builds one.
class StoreBannerBuilder {
public:
    /// In front of everything, dialogs included: a failing save matters more than any of them.
    static constexpr int kSortingOrder = 150;

    static void Build(eng::World& world);
};

} // namespace Torvik::Aeloria
