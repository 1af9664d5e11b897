#pragma once

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "framework/Singleton.h"
#include "framework/dialogs/DialogType.h"
#include "game/GameEnums.h"
#include "game/data/EndlessZones.h"
#include "game/run/EndlessCurve.h"
#include "game/run/LevelItem.h"
#include "game/run/RunSeeds.h"
#include "game/world/FairStart.h"
#include "game/world/WorldRun.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace eng {
class GameObject;
}

namespace Torvik::Aeloria {

class GameData;
class Platform;
class Player;
struct SpawnPlatform;

/// The controller of one run, one per gameplay scene: sets the run up when it first runs, waits
/// in `Starting` for the play button, counts score while `Playing`, and ends in `Gameover` (the
/// player died) or `Completed` (the score reached the level's goal), showing the matching result
/// dialog one second of game time later. It owns the chain of platforms above the first one and
/// the list of platform ids that have scored. It is the run the world objects reach through
/// `WorldRun::Current()` while it lives.
class GameManager : public Singleton<GameManager>, public WorldRun {
public:
    /// The run's state; read by the player and the dialogs, changed only by this controller.
    GameState state = GameState::Starting;

    // What the run has to show, raised for whoever draws it; the run knows no screen.
    /// The coin balance, at set-up and after every coin.
    eng::Event<int> onCoinsChanged;
    /// The run's score after every scoring.
    eng::Event<int> onScoreChanged;
    /// The score against the level's goal, at set-up and after every scoring (not in the endless
    /// climb).
    eng::Event<int, int> onGoalProgress;
    /// The stars the score earns, after every scoring of a level.
    eng::Event<int> onStarsChanged;
    /// Whole metres climbed in the endless climb, at set-up and at every new metre.
    eng::Event<int> onHeightChanged;
    /// The run is set up and the control type chosen: the play button may show.
    eng::Event<> onReadyToPlay;
    /// The score line's running total during a flight, and the end of the flight's pop.
    eng::Event<int> onFlightScoreShown;
    eng::Event<> onFlightScoreHidden;
    /// The endless climb's player has climbed into a new height zone, by the zone's name.
    eng::Event<std::string> onZoneEntered;
    /// Scene settings: platforms placed above the first one at set-up (none when 0 or less);
    /// the margin, in world units, between a platform's x and each side edge of the view; the
    /// smallest and largest vertical gap to the previous platform (both included).
    int startingPlatform = 0;
    float xSpawnOffset = 0.0f;
    float minYspawnPos = 0.0f;
    float maxYspawnPos = 0.0f;
    /// Scene setting: the opening climb, units above the first platform, that is plain and carries
    /// nothing deadly (none when 0 or less); see `FairStart`.
    float openingHeight = 0.0f;
    /// Scene setting: how far, in units, an opening platform may lie to either side of the first.
    float openingReach = 0.0f;

    /// The action of the play button: `Playing`, then the player's jump (refused until it has
    /// landed once).
    void PlayGame();
    /// Places the next platform a random gap above the newest one; asked for by the spawn-check
    /// area whenever the newest platform comes into view.
    void SpawnPlatform() override;
    /// Whether platform `id` has already scored in this run.
    bool IsPlatformLanded(int id) const override;
    /// Adds points while `Playing` (ignored otherwise): stars, the level's best score, the score
    /// quests, a save, the HUD.
    void AddScore(int scoreToAdd) override;
    /// Adds coins in every state, saves and shows the total.
    void AddCoin(int coinToAdd) override;
    /// The player's death: ends the run in `Gameover`; a second call does nothing.
    void Gameover() override;

    /// The run's player, or null (no character selected, or it is gone).
    Player* GetPlayer() const { return m_player.Get(); }
    Platform* LastPlatformSpawned() const { return m_lastPlatformSpawned.Get(); }
    void SetLastPlatformSpawned(Platform* platform);
    /// The newest platform object: the anchor of the next spawn.
    eng::GameObject* LastObjCanJump() const override { return m_lastObjCanJump.Get(); }
    void SetLastObjCanJump(eng::GameObject* object);
    /// The ids of the platforms that have scored; the landing and the score line extend it.
    std::vector<int>& PlatformLandedIds() override { return m_platformLandedIds; }
    int Score() const { return m_score; }
    int Stars() const { return m_stars; }
    /// The level has a best score and this run reached it (a tie included).
    bool HasBestScore() const;
    /// The level has stars and this run reached as many.
    bool HasNewStars() const;

    /// The seeds this run plays from, taken as its scene was built (`LevelManager::TakeRunSeeds`).
    const RunSeeds& Seeds() const { return m_seeds; }

    /// Whether this run is the endless climb, which never completes and counts height, not a goal.
    bool IsEndless() const { return m_endless; }
    /// How high the player has climbed above where it started, whole units (metres); it only rises.
    int Height() const { return m_height; }
    /// The coins picked up in this run.
    int RunCoins() const { return m_runCoins; }
    /// An endless run that climbed higher than the best before it (the day's best in a daily climb).
    bool HasBestHeight() const { return m_endless && m_height > m_bestHeightBefore; }
    /// The run has used an assist (a slower game speed, the assisted steering), as of its last
    /// score or its end. Its height then counts only against the assisted best, and never as a
    /// daily best.
    bool IsAssisted() const { return m_assisted; }
    /// The assists the run has used (`SteeringChoice` names), in the order first used.
    const std::vector<std::string>& RunAssists() const { return m_assists; }
    /// The day ("YYYY-MM-DD") of the daily climb this run plays; empty in any other run.
    const std::string& DailyDate() const { return m_dailyDate; }

    // What the world objects ask of the run.
    GameState RunState() const override { return state; }
    eng::GameObject* PlayerObject() const override;
    bool HasPlayer() const override { return GetPlayer() != nullptr; }
    bool IsPlayerDead() const override;
    void ReportEnemyKill() override;
    int CurLevelId() const override;
    const LevelDataSO* LevelDefinition() const override { return m_levelItem.dataSO.get(); }
    int BonusMultiplier() const override;
    FairStart* Fairness() override { return &m_fairStart; }

protected:
    /// Registers for this scene only, and as the world objects' run.
    void Awake() override;
    /// Sets the run up; a second controller, which destroys itself, does not.
    void Start() override;
    /// The goal check.
    void Update() override;
    void OnDestroy() override;

private:
    /// Takes the run's seeds and starts its layout and play streams from them.
    void StartRandomStreams();
    void Init();
    /// The level or the endless climb (and the day's climb) this run plays.
    void ChooseLevel();
    /// The trace's "run_start" line, with the layout and seeds a replay needs.
    void TraceRunStart() const;
    /// The first platform, the player standing on it, the platforms above and the level's map.
    void BuildStartingChain();
    /// The run's values as they stand at set-up, for the HUD.
    void ShowStartingValues();
    /// The play button, or the control-choice dialog while the control type is unconfirmed.
    void OfferPlay();
    /// The run's music and the banner.
    void StartMusicAndBanner() const;
    /// Passes the score line's pop of `player` on to `onFlightScoreShown`/`onFlightScoreHidden`.
    void RelayFlightScore(Player& player);
    void SpawnFirstPlatform();
    void SpawnPlayer(eng::Vec2 spawnPos);
    /// Lifts the new player so that its landing collider rests on `platform`'s top instead of
    /// inside it: the feet land only when they come down onto a platform from above.
    void StandPlayerOn(const eng::GameObject& platform);
    /// Takes platform object `spawned` of pool `poolKey` as the newest one.
    void TakeSpawned(eng::GameObject& spawned, const std::string& poolKey, bool isFirst);
    float RandomSpawnX();
    /// Takes the level's own gap range over the scene's, when the level gives one.
    void ApplyLevelLayout();
    /// The pool key of the next platform: with the level's share of small platforms, the size is
    /// drawn first and the rate rule picks among the entries of that size.
    const std::string& NextPlatformKey(eng::Random& random);
    /// The size of the platforms of pool `key` (from its template), or none.
    std::optional<PlatformSize> SizeOfPool(const std::string& key);
    /// The endless climb's own copy of its definition, which the curve and the zones change as it
    /// rises.
    void SetUpEndless(const LevelItem& endless, const EndlessCurve& curve, const EndlessZones& zones);
    /// Takes the curve's settings and the zone's platforms, enemies and swaps at `height` units
    /// above the first platform.
    void ApplyEndlessAt(float height);
    /// Places the level's backdrop, or every zone's with the cross-fade between them.
    void SpawnBackdrops();
    /// Shows the banner of a zone the player has just climbed into.
    void AnnounceZone(float climbed);
    /// Raises the endless run's height as the player climbs and shows it.
    void TrackHeight();
    /// The daily climb of `date`: the day's best it races (its layout comes with the run's seeds).
    void SetUpDaily(const std::string& date);
    /// Keeps the run's height as the best one when it is higher (the day's best in a daily
    /// climb); does not save.
    void RaiseBestHeight();
    /// While the run plays: adds the assists switched on now to the run's list.
    void TakeAssists();
    /// The run's first assist: from then on its height counts against the assisted best.
    void OnceAssisted(const GameData& data);
    void CheckGoal();
    void EndGame(Veilbox::DialogType dialogType, GameState endState);
    void SetState(GameState next);
    void StarsCaculate();

    eng::Ref<Player> m_player;
    eng::Ref<Platform> m_lastPlatformSpawned;
    std::vector<int> m_platformLandedIds;
    eng::Ref<eng::GameObject> m_lastObjCanJump;
    float m_halfCamSizeX = 0.0f;
    float m_halfCamSizeY = 0.0f;
    /// A copy of the level entry being played; its definition is null when there is none.
    LevelItem m_levelItem;
    std::map<std::string, std::optional<PlatformSize>> m_poolSizes;
    /// The level's platforms of the size being drawn, kept from draw to draw.
    std::vector<const struct SpawnPlatform*> m_sizedPlatforms;
    int m_score = 0;
    int m_stars = 0;
    bool m_endless = false;
    RunSeeds m_seeds;
    std::shared_ptr<LevelDataSO> m_endlessLevel;
    EndlessCurve m_curve;
    EndlessZones m_zones;
    /// The zone the next platform is placed in, and the last one the banner named.
    std::size_t m_placingZone = 0;
    std::size_t m_announcedZone = 0;
    int m_bonusMultiplier = 1;
    float m_firstPlatformY = 0.0f;
    float m_firstPlatformX = 0.0f;
    float m_playerStartY = 0.0f;
    int m_height = 0;
    int m_bestHeightBefore = 0;
    bool m_assisted = false;
    std::vector<std::string> m_assists;
    int m_runCoins = 0;
    std::string m_dailyDate;
    FairStart m_fairStart;
};

} // namespace Torvik::Aeloria
