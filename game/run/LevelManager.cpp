#include "game/run/LevelManager.h"

#include "engine/core/World.h"
#include "framework/RandomStream.h"
#include "game/data/GameData.h"
#include "game/run/DailyClimb.h"

namespace Torvik::Aeloria {

const LevelItem* LevelManager::curLevelItem() const {
    const GameData* data = GameData::Ins();
    if (!data) {
        return nullptr;
    }
    const int id = data->curLevelId;
    // With 10 levels, ids 0 to 9 pass; -1 or 10 gives null.
    return id >= 0 && id < static_cast<int>(levels.size()) ? &levels[static_cast<std::size_t>(id)] : nullptr;
}

const LevelItem* LevelManager::PlayedItem() const {
    return endlessChosen && endless.dataSO ? &endless : curLevelItem();
}

RunSeeds LevelManager::TakeRunSeeds(eng::World& world) {
    eng::Random& runs = world.GetRandom(RandomStream::Runs);
    RunSeeds seeds;
    // Drawn whether or not it is used, so that the runs after a replayed or chosen one keep theirs.
    const std::uint32_t freshPlay = runs.NextRaw();
    seeds.play = nextPlaySeed.value_or(freshPlay);
    const LevelItem* played = PlayedItem();
    const bool endlessRun = endlessChosen && endless.dataSO;
    std::uint32_t own = played && played->dataSO ? played->dataSO->layoutSeed : 0;
    if (endlessRun) {
        own = runs.NextRaw();
        // A day's climb is the same for everyone: its layout comes from the date alone.
        if (!dailyDate.empty()) {
            own = DailyClimb::LayoutSeed(dailyDate, contentStamp);
        }
    }
    seeds.layout = nextLayoutSeed.value_or(layoutSeedOverride.value_or(own));
    nextLayoutSeed.reset();
    nextPlaySeed.reset();
    return seeds;
}

void LevelManager::Init() {
    GameData* data = GameData::Ins();
    if (!data || levels.empty()) {
        return;
    }
    LevelData locked;
    data->PrepareRecords(
        data->levelDatas, static_cast<int>(levels.size()),
        [](int i) {
            LevelData fresh;
            fresh.isUnlocked = i == 0;
            return fresh;
        },
        locked, "level");
}

} // namespace Torvik::Aeloria
