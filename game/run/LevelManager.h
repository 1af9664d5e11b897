#pragma once

#include "framework/Singleton.h"
#include "game/run/EndlessCurve.h"
#include "game/data/EndlessZones.h"
#include "game/run/LevelItem.h"
#include "game/run/RunSeeds.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace eng {
class World;
}

namespace Torvik::Aeloria {

/// The ordered list of levels and the star fractions; knows, through the save data's
/// `curLevelId`, which level is being played. Persists across scene loads. Set the fields while
/// its object is being built.
class LevelManager : public Singleton<LevelManager> {
public:
    /// 0 to 1: fraction of the goal needed for three stars.
    float threeStarRate = 0.0f;
    /// 0 to 1: fraction of the goal needed for two stars (one star needs 1 − this).
    float twoStarRate = 0.0f;
    /// All levels in play order; the index is the level id.
    std::vector<LevelItem> levels;

    /// The endless climb: the platforms, enemies, traps and backdrop it draws from (no goal, no
    /// gaps of its own) and how its layout and dangers grow with height.
    LevelItem endless;
    EndlessCurve endlessCurve;
    /// The endless climb's zones, each with its backdrop, platforms and banner; none keeps the
    /// definition's own throughout.
    EndlessZones endlessZones;
    /// Whether the next gameplay scene plays the endless climb instead of the selected level. Not
    /// saved: a fresh start always plays levels.
    bool endlessChosen = false;
    /// With `endlessChosen`: the day ("YYYY-MM-DD", UTC) whose daily climb the next run plays, or
    /// empty for the endless climb itself. Not saved.
    std::string dailyDate;
    /// The content's stamp, which the daily climb's layout is made from with the date.
    std::string contentStamp;

    /// Seeds that the next run takes as they are instead of choosing its own: a replay's, or a
    /// chosen endless climb's layout (set `endlessChosen` and `nextLayoutSeed` together to start
    /// the endless climb on that layout). Each is used by one run, then cleared.
    std::optional<std::uint32_t> nextLayoutSeed;
    std::optional<std::uint32_t> nextPlaySeed;
    /// A layout seed that every run takes instead of its level's or a fresh one, to try other
    /// layouts (`--layout-seed`); a seed for the next run alone comes first.
    std::optional<std::uint32_t> layoutSeedOverride;

    /// The seeds of the run about to start, taken once per run as its gameplay scene is built:
    /// the play seed and an endless climb's layout come one after the other from the world's
    /// `Runs` stream, a level's layout from its definition, unless given above.
    RunSeeds TakeRunSeeds(eng::World& world);

    /// The entry of `levels` at `GameData::curLevelId`; null outside the list or without save data.
    /// The endless climb is never this entry.
    const LevelItem* curLevelItem() const;
    /// What the next run plays: the endless climb when it is chosen and defined, else
    /// `curLevelItem`.
    const LevelItem* PlayedItem() const;
    /// Makes the saved per-level records match the level list, then saves: on the first launch
    /// only the first level is unlocked; later launches add locked records for new levels. Called
    /// once by the boot sequence, after the save data is loaded and before the first-launch flag
    /// is cleared. Without levels or save data nothing happens.
    void Init();
};

} // namespace Torvik::Aeloria
