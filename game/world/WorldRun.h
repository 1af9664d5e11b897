#pragma once

#include "game/GameEnums.h"

#include <vector>

namespace eng {
class GameObject;
}

namespace Torvik::Aeloria {

class FairStart;
struct LevelDataSO;

/// What world objects and the player ask of the running level: its state, the player, score,
/// coins, the quest count of defeated enemies, the chain of platforms and the ids of those that
/// scored. The gameplay controller answers it while a run is on; with none registered every world
/// object and the player leave those effects out.
class WorldRun {
public:
    virtual ~WorldRun() = default;

    /// The run's state.
    virtual GameState RunState() const = 0;
    /// The run's player object, or null. Use it at once; never keep it.
    virtual eng::GameObject* PlayerObject() const = 0;
    /// The player's death: ends the run in `Gameover`.
    virtual void Gameover() = 0;
    /// Whether platform `id` has scored in this run.
    virtual bool IsPlatformLanded(int id) const = 0;
    /// The ids of the platforms that scored in this run, in order; extended by whoever scores one.
    virtual std::vector<int>& PlatformLandedIds() = 0;
    /// Whether the run has a player at all.
    virtual bool HasPlayer() const = 0;
    /// Whether the run's player is dead (false without a player).
    virtual bool IsPlayerDead() const = 0;
    /// Adds points to the run's score (ignored outside play by the controller).
    virtual void AddScore(int scoreToAdd) = 0;
    /// Adds coins to the balance, saves and shows the total.
    virtual void AddCoin(int coinToAdd) = 0;
    /// Counts one defeated enemy for the quests.
    virtual void ReportEnemyKill() = 0;
    /// The zero-based id of the level being played.
    virtual int CurLevelId() const = 0;
    /// The most recently placed platform object, the anchor of the next one; null before the
    /// first platform is placed. Use it at once; never keep it.
    virtual eng::GameObject* LastObjCanJump() const = 0;
    /// Places the next platform above the anchor.
    virtual void SpawnPlatform() = 0;
    /// The definition the run places its platforms from, or null when it has none.
    virtual const LevelDataSO* LevelDefinition() const { return nullptr; }
    /// What the run lets its platforms carry as they are placed, or null to hold nothing back.
    virtual FairStart* Fairness() { return nullptr; }
    /// What the run's bonuses are multiplied by: the level id + 1 unless the run says otherwise.
    virtual int BonusMultiplier() const { return CurLevelId() + 1; }

    /// The registered run, or null.
    static WorldRun* Current() { return s_current; }
    /// Registers `run` (null: none). The controller registers itself and unregisters when it goes.
    static void SetCurrent(WorldRun* run) { s_current = run; }

    /// Bonuses are multiplied by this: the run's multiplier, or else the selected level id + 1
    /// from the save data (1 without either).
    static int LevelMultiplier();

private:
    inline static WorldRun* s_current = nullptr;
};

} // namespace Torvik::Aeloria
