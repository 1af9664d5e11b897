#pragma once

namespace eng {
class World;
}

namespace Torvik::Aeloria {

struct AppContext;

/// Builds the managers that persist across scene loads (the save data, audio, levels, items,
/// roster, quests, pools, configuration, ads, dialogs, the UI camera and the screen fader), each
/// on an object of its own named after it. The menu scene builds them every time it loads; the
/// copies made after the first destroy themselves.
class PersistentManagers {
public:
    static void Build(eng::World& world, AppContext& context);
};

} // namespace Torvik::Aeloria
