#pragma once

#include <functional>
#include <utility>

namespace Torvik::Aeloria {

/// What the data steps of the boot ask of managers outside the save data. Each may be empty;
/// its effect is then left out.
struct BootHooks {
    /// Plays the menu music: after a stored document was read, and after a first launch.
    std::function<void()> playMenuMusic;
    /// The audio controller's configured music and sound volumes, taken over on a first launch.
    std::function<std::pair<float, float>()> defaultVolumes;
    /// Hands the saved music and sound volumes to the audio controller.
    std::function<void(float musicVol, float soundVol)> applyVolumes;
    /// The level list's boot step, run between the roster's and the quests'.
    std::function<void()> prepareLevels;
};

/// The data steps of the menu's boot: load or initialise the save data, bring the roster, level
/// and quest records up to date in that order, apply the saved volumes, clear the first-launch
/// flag. The menu runs it each time it loads; headless runs and tests run the same function, so
/// they boot exactly as the game does. Needs a live `GameData`; `PlayerShop` and `QuestManager`
/// are used when present.
class DataBoot {
public:
    /// Runs the steps; returns whether this was a first launch (or a start-over as one).
    static bool Run(const BootHooks& hooks);
};

} // namespace Torvik::Aeloria
