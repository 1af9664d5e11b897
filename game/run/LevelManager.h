#pragma once

#include "framework/Singleton.h"
#include "game/run/LevelItem.h"

#include <vector>

namespace Torvik::Aeloria {

/// What the level list needs of the save data. The save data answers it; tests give a stand-in.
class LevelSaveAccess {
public:
    virtual ~LevelSaveAccess() = default;
    /// True until the boot sequence clears the first-launch preference.
    virtual bool IsFirstTime() const = 0;
    /// The id (index into `LevelManager::levels`) of the level being played.
    virtual int CurLevelId() const = 0;
    /// Stores a fresh record at `index` (unlocked or locked; not passed, no stars, no best score).
    virtual void StoreNewLevelData(int index, bool isUnlocked) = 0;
    /// Grows the stored level records to `levelCount` with fresh default records.
    virtual void GrowLevelDatas(int levelCount) = 0;
    /// Writes the whole save data.
    virtual void SaveData() = 0;
};

/// The ordered list of levels and the star fractions; knows which level is being played.
/// Persists across scene loads. Set the fields while its object is being built.
class LevelManager : public Singleton<LevelManager> {
public:
    /// 0 to 1: fraction of the goal needed for three stars.
    float threeStarRate = 0.0f;
    /// 0 to 1: fraction of the goal needed for two stars (one star needs 1 − this).
    float twoStarRate = 0.0f;
    /// All levels in play order; the index is the level id.
    std::vector<LevelItem> levels;
    /// The save data; null leaves `Init` without effect and no current level.
    LevelSaveAccess* saveData = nullptr;

    /// The entry of `levels` at the current level id; null outside the list or without save data.
    const LevelItem* curLevelItem() const;
    /// Makes the saved per-level records match the level list, then saves. Called once by the
    /// boot sequence, after the save data is loaded and before the first-launch flag is cleared.
    void Init();
};

} // namespace Torvik::Aeloria
