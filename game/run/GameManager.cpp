/*
 * Runs one play of a level or of the endless climb, from seeding its random streams to the result
 * dialog. Awake claims the singleton and reseeds the streams, then Start picks the level, builds
 * the opening chain of platforms with the player on it and offers the play button. After PlayGame,
 * Update checks the goal or tracks the height, while other code reports scores, coins and kills
 * and asks for the next platform above the current anchor. The run state gates most of this: goal,
 * height, assists and score count only while it is Playing. Saved progress goes through GameData,
 * and run events also go to the trace.
 */
#include "game/run/GameManager.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/platform/AppShell.h"
#include "engine/render/Camera.h"
#include "engine/trace/Trace.h"
#include "framework/RandomStream.h"
#include "framework/Timer.h"
#include "framework/config/AdsController.h"
#include "framework/dialogs/DialogDB.h"
#include "framework/pooling/PoolersManager.h"
#include "game/Helper.h"
#include "game/RateRule.h"
#include "game/SteeringChoice.h"
#include "game/audio/AudioController.h"
#include "game/camera/CameraFollow.h"
#include "game/camera/ZoneBackdrops.h"
#include "game/data/DailyRecords.h"
#include "game/data/GameData.h"
#include "game/data/PlayerShop.h"
#include "game/data/QuestManager.h"
#include "game/data/Vibration.h"
#include "game/player/DetectPlatformByLine.h"
#include "game/player/GroundChecking.h"
#include "game/player/Player.h"
#include "game/run/DailyClimb.h"
#include "game/run/LevelManager.h"
#include "game/world/Platform.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace Torvik::Aeloria {
namespace {

/// A level's platform entry (the controller's own `SpawnPlatform` names its spawning).
using PlatformEntry = SpawnPlatform;

/// The player starts this far above the first platform's origin.
constexpr float kPlayerAboveFirstPlatform = 0.55f;
/// The first platform sits this far above the bottom edge of a view centred on y = 0: high enough
/// to stand clear of the steering arrows in the bottom corners, even over a gesture bar's inset.
constexpr float kFirstPlatformAboveBottom = 2.5f;
/// Game seconds from the end of a run to its result dialog.
constexpr float kResultDialogDelay = 1.0f;
/// The ads facade's position value for the bottom of the screen.
constexpr int kBannerAtBottom = 1;

// With `incremental` true the amount is added to the quest's count, as for one more kill; with
// false it is the running total itself, as for the score. Does nothing without a quest manager.
void UpdateQuests(QuestType type, int amount, bool incremental) {
    if (QuestManager* quests = QuestManager::Ins()) {
        quests->UpdateQuests(type, amount, incremental);
    }
}

/// The screen stays on while the player plays, and only then: a dimming screen mid-jump loses a
/// run, one kept on in the menu drains the battery.
void KeepScreenAwake(const eng::World& world, bool awake) {
    if (eng::AppShell* shell = world.FindService<eng::AppShell>()) {
        shell->KeepAwake(awake);
    }
}

void SaveData() {
    if (GameData* data = GameData::Ins()) {
        data->SaveData();
    }
}

// Null both without save data and when the save has no entry for the current level id, so callers
// test the result before writing to it.
LevelData* CurrentLevelData() {
    GameData* data = GameData::Ins();
    return data ? data->GetLevelData(data->curLevelId) : nullptr;
}

} // namespace

// A second instance returns before it reseeds anything, so the random streams of the run in
// progress stay as they are. Start makes the same test, so such an instance never builds a level
// either.
void GameManager::Awake() {
    MakeSingleton(false);
    if (Ins() != this) {
        return;
    }
    SetCurrent(this);
    StartRandomStreams();
    const eng::Vec2 camSize = Helper::Get2DCamSize();
    m_halfCamSizeX = camSize.x * 0.5f;
    m_halfCamSizeY = camSize.y * 0.5f;
}

// Layout and play each get their own seed, so draws for sounds or effects on one stream do not
// shift the platforms drawn from the other. This has to come before the first draw of the run,
// which is why it is done in Awake and not in Init. Both seeds stay in `m_seeds` for the run_start
// trace.
void GameManager::StartRandomStreams() {
    eng::World& world = GetWorld();
    if (LevelManager* levels = LevelManager::Ins()) {
        m_seeds = levels->TakeRunSeeds(world);
    } else {
        // Without a level manager the seeds come from the Runs stream, play first and layout
        // second; swapping the two lines would give other layouts for the same stream.
        eng::Random& runs = world.GetRandom(RandomStream::Runs);
        m_seeds.play = runs.NextRaw();
        m_seeds.layout = runs.NextRaw();
    }
    // From here on nothing drawn before the run (a menu's sounds, earlier runs) reaches it.
    world.Randoms().Reseed(static_cast<std::uint32_t>(RandomStream::Layout), m_seeds.layout);
    world.Randoms().Reseed(static_cast<std::uint32_t>(RandomStream::Play), m_seeds.play);
}

// Only the current manager clears the pointer. The screen lock is released here as well, because a
// scene can go away in the middle of play without SetState being called.
void GameManager::OnDestroy() {
    if (Current() == this) {
        SetCurrent(nullptr);
        KeepScreenAwake(GetWorld(), false);
    }
}

void GameManager::Start() {
    if (Ins() == this) {
        Init();
    }
}

// The order matters: ChooseLevel sets the spacing and mode that TraceRunStart reports, and
// run_start is traced before the state change and the platform events that follow it. A level
// without a definition is logged and the rest still runs, since each spawning step returns early
// on a null `dataSO`.
void GameManager::Init() {
    ChooseLevel();
    TraceRunStart();
    SetState(GameState::Starting);
    if (!m_levelItem.dataSO) {
        eng::Log::Error("GameManager: level " + std::to_string(CurLevelId()) +
                        " has no definition; the run has no platforms and no player");
    }
    BuildStartingChain();
    ShowStartingValues();
    OfferPlay();
    StartMusicAndBanner();
}

void GameManager::ChooseLevel() {
    const LevelManager* levels = LevelManager::Ins();
    // The climb needs both the choice and a loaded definition; if either is missing, the run falls
    // back to the current level.
    if (levels && levels->endlessChosen && levels->endless.dataSO) {
        SetUpEndless(levels->endless, levels->endlessCurve, levels->endlessZones);
        if (!levels->dailyDate.empty()) {
            // Must follow SetUpEndless, which sets the best height from the endless record; the
            // daily one replaces it here.
            SetUpDaily(levels->dailyDate);
        }
        return;
    }
    const LevelItem* current = levels ? levels->curLevelItem() : nullptr;
    m_levelItem = current ? *current : LevelItem{};
    ApplyLevelLayout();
}

void GameManager::TraceRunStart() const {
    eng::Json start{{"level", CurLevelId()},        {"startingPlatform", startingPlatform},
                    {"xSpawnOffset", xSpawnOffset}, {"minYspawnPos", minYspawnPos},
                    {"maxYspawnPos", maxYspawnPos}, {"halfViewWidth", m_halfCamSizeX},
                    {"layoutSeed", m_seeds.layout}, {"playSeed", m_seeds.play}};
    if (m_endless) {
        start["endless"] = true;
    }
    if (!m_dailyDate.empty()) {
        start["daily"] = m_dailyDate;
    }
    eng::Trace::Emit("run_start", start);
}

// Places the first platform, then the player, then `startingPlatform` more above it. If the first
// platform fails there is no anchor, so the player is skipped and each SpawnPlatform call returns
// at once.
void GameManager::BuildStartingChain() {
    SpawnFirstPlatform();
    if (const eng::GameObject* anchor = LastObjCanJump()) {
        m_firstPlatformY = anchor->GetTransform().Position().y;
        m_firstPlatformX = anchor->GetTransform().Position().x;
        // The fair start needs its origin before the loop below, because SpawnPlatform passes
        // every drawn x through it.
        m_fairStart.Begin(m_firstPlatformY, openingHeight, openingReach);
        SpawnPlayer(anchor->GetTransform().Position() + eng::Vec2{0.0f, kPlayerAboveFirstPlatform});
        StandPlayerOn(*anchor);
        if (const Player* player = GetPlayer()) {
            // Read after StandPlayerOn has moved the player, so that the lift onto the platform
            // does not count as height climbed.
            m_playerStartY = player->GetTransform().Position().y;
        }
    }
    for (int i = 0; i < startingPlatform; ++i) {
        SpawnPlatform();
    }
    // Comes last because the zone backdrops measure from `m_firstPlatformY`, which is set above.
    SpawnBackdrops();
}

void GameManager::ShowStartingValues() {
    if (const GameData* data = GameData::Ins()) {
        onCoinsChanged.Invoke(data->coin);
    }
    if (m_endless) {
        onHeightChanged.Invoke(m_height);
    } else if (m_levelItem.dataSO) {
        onGoalProgress.Invoke(m_score, m_levelItem.dataSO->scoreRequired);
    }
}

// Without save data the choice counts as not confirmed, so the control dialog opens.
void GameManager::OfferPlay() {
    const GameData* data = GameData::Ins();
    if (data && data->isControlConfirmed) {
        onReadyToPlay.Invoke();
    } else if (Veilbox::DialogDB* dialogs = Veilbox::DialogDB::Ins()) {
        // The control-choice dialog shows the play button itself once it has closed.
        dialogs->Show(Veilbox::DialogType::ChoseControl, Veilbox::ShowType::REPLACE_CURRENT);
    }
}

void GameManager::StartMusicAndBanner() const {
    if (AudioController* audio = AudioController::Ins()) {
        audio->PlayMusic(audio->bgms, true);
    }
    if (AdsController* ads = AdsController::Ins()) {
        ads->ShowBanner(kBannerAtBottom);
    }
}

eng::GameObject* GameManager::PlayerObject() const {
    Player* player = GetPlayer();
    return player ? &player->Owner() : nullptr;
}

// Raises the player so the bottom of the feet collider meets the top of the platform's collider.
// With a platform top at -2.1 and feet at -2.3 the lift is 0.2. A player already at or above the
// top is left alone, as is one where either collider is missing.
void GameManager::StandPlayerOn(const eng::GameObject& platform) {
    Player* player = m_player.Get();
    const GroundChecking* feet = player ? player->groundChecking.Get() : nullptr;
    const eng::Collider2D* feetShape = feet ? feet->Owner().GetComponent<eng::Collider2D>() : nullptr;
    const eng::Collider2D* slab = platform.GetComponent<eng::Collider2D>();
    if (!feetShape || !slab) {
        return;
    }
    const eng::Rect top = slab->Bounds();
    const float lift = top.y + top.height - feetShape->Bounds().y;
    if (lift > 0.0f) {
        eng::Transform& transform = player->GetTransform();
        transform.SetPosition(transform.Position() + eng::Vec2{0.0f, lift});
    }
}

void GameManager::SetUpEndless(const LevelItem& endless, const EndlessCurve& curve,
                               const EndlessZones& zones) {
    m_endless = true;
    // The run works on its own copy, since ApplyEndlessAt rewrites shares, rates and pools as the
    // climb goes on and the loaded definition must stay as it was for the next run. `m_levelItem`
    // points to the same copy, so those changes reach all code that reads the level through it.
    m_endlessLevel = std::make_shared<LevelDataSO>(*endless.dataSO);
    m_levelItem.dataSO = m_endlessLevel;
    m_curve = curve;
    m_zones = zones;
    // Differs from every zone, so the first placement takes its zone's table.
    m_placingZone = zones.zones.size();
    if (const GameData* data = GameData::Ins()) {
        // Kept aside because RaiseBestHeight may raise the saved record during the run, after
        // which it could no longer tell what the best was before.
        m_bestHeightBefore = data->endlessBestHeight;
    }
    // Needs the curve, zones and `m_placingZone` set above; it gives the opening its spacing and
    // first zone before any platform is placed.
    ApplyEndlessAt(0.0f);
}

void GameManager::SetUpDaily(const std::string& date) {
    m_dailyDate = date;
    const GameData* data = GameData::Ins();
    const DailyBest* best = data ? DailyRecords::Find(data->dailyBests, date) : nullptr;
    // A day without a record yet counts as a best of 0.
    m_bestHeightBefore = best ? best->height : 0;
}

// `height` is measured from the first platform. The curve's values are renewed on every call,
// while the zone's tables change only when the zone index does.
void GameManager::ApplyEndlessAt(float height) {
    const EndlessSettings settings = m_curve.At(height);
    minYspawnPos = settings.minYspawnPos;
    maxYspawnPos = settings.maxYspawnPos;
    m_endlessLevel->smallPlatformShare = settings.smallPlatformShare;
    m_endlessLevel->enemySpawnRate = settings.enemySpawnRate;
    m_endlessLevel->trapSpawnRate = settings.trapChance;
    m_bonusMultiplier = settings.bonusMultiplier;
    const std::size_t index = m_zones.IndexAt(height);
    // The second test also covers a climb without zones, which then keeps the tables of its
    // definition.
    if (index == m_placingZone || index >= m_zones.zones.size()) {
        return;
    }
    // Copied once a zone, not at every platform.
    m_placingZone = index;
    const EndlessZone& zone = m_zones.zones[index];
    m_endlessLevel->platforms = zone.platforms;
    // A zone that lists no enemy pools keeps those in use before it, while its platforms and item
    // swaps always replace the old ones, even with an empty list.
    if (!zone.enemyPools.empty()) {
        m_endlessLevel->enemyPools = zone.enemyPools;
    }
    m_endlessLevel->itemSwaps = zone.itemSwaps;
}

// A level, or a climb without zones, gets one backdrop. With zones, one is spawned for each and
// handed to a fader; a zone whose spawn fails simply has none set.
void GameManager::SpawnBackdrops() {
    Cistern::PoolersManager* pools = Cistern::PoolersManager::Ins();
    if (!m_levelItem.dataSO || !pools) {
        return;
    }
    if (!m_endless || m_zones.zones.empty()) {
        pools->Spawn(Cistern::PoolerTarget::NONE, m_levelItem.dataSO->map, {});
        return;
    }
    auto& fader = GetWorld().CreateObject("ZoneBackdrops").AddComponent<ZoneBackdrops>();
    fader.zones = m_zones;
    fader.baseY = m_firstPlatformY;
    for (std::size_t i = 0; i < m_zones.zones.size(); ++i) {
        if (eng::GameObject* backdrop = pools->Spawn(Cistern::PoolerTarget::NONE, m_zones.zones[i].map, {})) {
            fader.SetBackdrop(i, *backdrop);
        }
    }
    if (const eng::Camera* camera = eng::Camera::Main()) {
        // Shows the backdrop for the camera's present height right away instead of waiting for the
        // fader's own update.
        fader.Show(camera->GetTransform().Position().y);
    }
}

void GameManager::AnnounceZone(float climbed) {
    // `climbed` counts from the player's start, zone heights from the first platform. With a start
    // at -1.9, a first platform at -2.5 and 10 climbed, the zone is looked up at 10.6.
    const std::size_t index = m_zones.IndexAt(climbed + m_playerStartY - m_firstPlatformY);
    // Only an index above the last announced one passes, so falling back into a lower zone and
    // climbing out again stays silent.
    if (index <= m_announcedZone || index >= m_zones.zones.size()) {
        return;
    }
    m_announcedZone = index;
    onZoneEntered.Invoke(m_zones.zones[index].name);
}

void GameManager::ApplyLevelLayout() {
    const LevelDataSO* level = m_levelItem.dataSO.get();
    // Both bounds or neither: taking just one could pair a level's minimum with a default maximum
    // below it.
    if (level && level->minYspawnPos && level->maxYspawnPos) {
        minYspawnPos = *level->minYspawnPos;
        maxYspawnPos = *level->maxYspawnPos;
    }
}

// Draws the pool key of the next platform. With a small-platform share the size is drawn first,
// then an entry of that size by rate; without one, a single draw runs over the whole table. The
// result is a reference into the level's table, or to an empty key if nothing was picked, so it
// must not be held across a zone change. The caller makes sure `dataSO` is set.
const std::string& GameManager::NextPlatformKey(eng::Random& random) {
    static const std::string kNoPool;
    const LevelDataSO& level = *m_levelItem.dataSO;
    const auto drawFrom = [&random](const std::vector<PlatformEntry>& entries) -> const std::string& {
        const PlatformEntry* picked = RateRule::Draw(
            entries, [](const PlatformEntry& entry) { return entry.rate; }, random);
        return picked ? picked->pool : kNoPool;
    };
    if (!level.smallPlatformShare) {
        return drawFrom(level.platforms);
    }
    // With a share of 0.3, a value of 0.25 asks for a small platform and 0.3 for a big one.
    const PlatformSize wanted =
        random.Value() < *level.smallPlatformShare ? PlatformSize::Small : PlatformSize::Big;
    // Pointers into the level's table, in a list kept from draw to draw: no copies, no allocation.
    m_sizedPlatforms.clear();
    for (const PlatformEntry& entry : level.platforms) {
        if (SizeOfPool(entry.pool) == wanted) {
            m_sizedPlatforms.push_back(&entry);
        }
    }
    // A table with no platform of the wanted size ignores the share for this draw and uses every
    // entry.
    if (m_sizedPlatforms.empty()) {
        return drawFrom(level.platforms);
    }
    const auto rateOf = [](const PlatformEntry* entry) { return entry->rate; };
    const PlatformEntry* const* picked = RateRule::Draw(m_sizedPlatforms, rateOf, random);
    // No entry of that size came up: its most frequent one stands in, so the share holds.
    if (!picked) {
        picked = &*std::max_element(
            m_sizedPlatforms.begin(), m_sizedPlatforms.end(),
            [](const PlatformEntry* a, const PlatformEntry* b) { return a->rate < b->rate; });
    }
    return (*picked)->pool;
}

// Reads the size from the pool template's prototype, so nothing has to be spawned to learn it. The
// answer is cached by key, and so is an empty one; a pool with no size matches neither Small nor
// Big in NextPlatformKey.
std::optional<PlatformSize> GameManager::SizeOfPool(const std::string& key) {
    if (const auto known = m_poolSizes.find(key); known != m_poolSizes.end()) {
        return known->second;
    }
    std::optional<PlatformSize> size;
    const Cistern::PoolersManager* pools = Cistern::PoolersManager::Ins();
    const eng::TemplatePtr tmpl =
        pools ? pools->GetObjectTemplate(Cistern::PoolerTarget::NONE, key) : nullptr;
    if (const eng::GameObject* root = tmpl ? tmpl->Prototype(GetWorld()) : nullptr) {
        if (const Platform* platform = root->GetComponent<Platform>()) {
            size = platform->size;
        }
    }
    m_poolSizes.emplace(key, size);
    return size;
}

float GameManager::RandomSpawnX() {
    // A margin wider than half the view would turn the range over, and a range drawn from +r to
    // −r spans as wide as the view again: it stops at the centre instead.
    const float r = std::max(0.0f, m_halfCamSizeX - xSpawnOffset);
    return GetWorld().GetRandom(RandomStream::Layout).Range(-r, r);
}

void GameManager::SpawnFirstPlatform() {
    Cistern::PoolersManager* pools = Cistern::PoolersManager::Ins();
    if (!m_levelItem.dataSO || !pools) {
        return;
    }
    const std::string& key = m_levelItem.dataSO->firstPlatform;
    // With half a view height of 5 this gives y = -2.5, which is 2.5 above the bottom edge at -5.
    const eng::Vec2 position{RandomSpawnX(), kFirstPlatformAboveBottom - m_halfCamSizeY};
    eng::GameObject* spawned = pools->Spawn(Cistern::PoolerTarget::NONE, key, position);
    if (!spawned) {
        eng::Log::Error("GameManager: the first platform of level " + std::to_string(CurLevelId()) +
                        " (pool key \"" + key + "\") could not be placed; the run has no player");
        return;
    }
    TakeSpawned(*spawned, key, true);
}

// Places one platform above the anchor, the last object that can be jumped from, and makes it the
// new anchor. Draws x, then the vertical gap, then the pool key from the Layout stream; changing
// that order changes every layout a seed gives.
void GameManager::SpawnPlatform() {
    Cistern::PoolersManager* pools = Cistern::PoolersManager::Ins();
    const eng::GameObject* anchor = LastObjCanJump();
    if (!m_levelItem.dataSO || !pools || !anchor) {
        return;
    }
    if (m_endless) {
        // Must run before the key is drawn, as it may replace the platform table the key refers
        // into. The height used is the anchor's, not that of the platform about to be placed.
        ApplyEndlessAt(anchor->GetTransform().Position().y - m_firstPlatformY);
    }
    eng::Random& random = GetWorld().GetRandom(RandomStream::Layout);
    const float drawnX = RandomSpawnX();
    const float y = random.Range(minYspawnPos, maxYspawnPos) + anchor->GetTransform().Position().y;
    // The fair start adjusts x after the draw, so its correction leaves the random stream where it
    // was.
    const float x = m_fairStart.PlaceX(drawnX, y, m_firstPlatformX);
    const std::string& key = NextPlatformKey(random);
    // Nothing placed keeps the anchor: the next request spawns above the same platform.
    if (eng::GameObject* spawned = pools->Spawn(Cistern::PoolerTarget::NONE, key, {x, y})) {
        TakeSpawned(*spawned, key, false);
    }
}

// Numbers the platform and makes it the anchor. Ids run 0, 1, 2 upwards from the first platform;
// an object without a Platform component becomes the anchor but uses up no id.
void GameManager::TakeSpawned(eng::GameObject& spawned, const std::string& poolKey, bool isFirst) {
    const eng::Vec2 position = spawned.GetTransform().Position();
    Platform* platform = spawned.GetComponent<Platform>();
    if (platform) {
        // Read before `m_lastPlatformSpawned` is replaced two lines on, or the platform would be
        // numbered from itself.
        const Platform* previous = LastPlatformSpawned();
        platform->SetId(isFirst || !previous ? 0 : previous->Id() + 1);
        m_lastPlatformSpawned = platform;
        // The first platform keeps the kind and bonus of its template.
        if (!isFirst) {
            platform->Init();
        }
    }
    m_lastObjCanJump = &spawned;
    eng::Trace::Emit("platform_spawned", [&] {
        eng::Json fields{{"poolKey", poolKey}, {"x", position.x}, {"y", position.y}};
        if (platform) {
            fields["id"] = platform->Id();
            fields["kind"] = ToString(platform->type);
            fields["scoreBonus"] = platform->ScoreBonus();
            if (!platform->CarriedKey().empty()) {
                fields["carries"] = platform->CarriedKey();
            }
            if (platform->CarriedThreat() != FairStart::Threat::Harmless) {
                fields["threat"] =
                    platform->CarriedThreat() == FairStart::Threat::Deadly ? "deadly" : "launcher";
            }
        }
        return fields;
    });
}

// Without a shop, a chosen item or its template the run has no player, and the code that uses
// GetPlayer tests for that. The camera follows the spawned root even if the Player component sits
// on a child.
void GameManager::SpawnPlayer(eng::Vec2 spawnPos) {
    const PlayerShop* shop = PlayerShop::Ins();
    const PlayerShopItem* item = shop ? shop->curPlayerItem() : nullptr;
    if (!item || !item->playerPb) {
        return;
    }
    eng::GameObject& spawned = GetWorld().Instantiate(*item->playerPb, spawnPos);
    m_player = spawned.GetComponentInChildren<Player>();
    if (Player* player = m_player.Get()) {
        RelayFlightScore(*player);
    }
    if (CameraFollow* camera = CameraFollow::Ins()) {
        camera->target = &spawned;
    }
}

void GameManager::RelayFlightScore(Player& player) {
    DetectPlatformByLine* line = player.platDetect.Get();
    if (!line) {
        // Falls back to a search of the player's children when the reference is not set.
        line = player.Owner().GetComponentInChildren<DetectPlatformByLine>();
    }
    if (!line) {
        return;
    }
    // The line lives on the player, which this run outlives only while the scene stands.
    const eng::Ref<GameManager> run(*this);
    line->onScoreShown.AddListener([run](int score) {
        if (GameManager* alive = run.Get()) {
            alive->onFlightScoreShown.Invoke(score);
        }
    });
    line->onScoreHidden.AddListener([run] {
        if (GameManager* alive = run.Get()) {
            alive->onFlightScoreHidden.Invoke();
        }
    });
}

// The state changes before the jump, because AddScore drops any points that arrive outside
// Playing.
void GameManager::PlayGame() {
    SetState(GameState::Playing);
    if (Player* player = GetPlayer()) {
        player->Jump();
    }
}

void GameManager::Update() {
    TakeAssists();
    if (m_endless) {
        TrackHeight();
    } else {
        CheckGoal();
    }
}

// Height counts in whole units and only rises. At 12, a climb of 12.9 changes nothing and one of
// 15.4 goes straight to 15 with a single event.
void GameManager::TrackHeight() {
    const Player* player = GetPlayer();
    if (state != GameState::Playing || !player) {
        return;
    }
    const float climbed = player->GetTransform().Position().y - m_playerStartY;
    // Stands before the whole-unit test below, since a zone may begin between two whole units of
    // climb.
    AnnounceZone(climbed);
    if (climbed < static_cast<float>(m_height + 1)) {
        return;
    }
    m_height = static_cast<int>(climbed);
    onHeightChanged.Invoke(m_height);
}

// Raises the record this run counts for: the day's, the assisted or the plain best. An assisted
// daily climb raises none. It only changes the data in memory, so callers save afterwards.
void GameManager::RaiseBestHeight() {
    // A score can arrive before this frame's Update, so assists are taken first, or the plain best
    // could be raised by an assisted climb.
    TakeAssists();
    GameData* data = GameData::Ins();
    if (!data || (m_assisted && !m_dailyDate.empty())) {
        return;
    }
    if (!m_dailyDate.empty()) {
        DailyRecords::Raise(data->dailyBests, m_dailyDate, m_height, m_score,
                            DailyClimb::Today(GetWorld().GetClock()));
        return;
    }
    int& best = m_assisted ? data->endlessAssistedBestHeight : data->endlessBestHeight;
    if (m_height > best) {
        best = m_height;
    }
}

void GameManager::TakeAssists() {
    const GameData* data = GameData::Ins();
    if (state != GameState::Playing || !data) {
        return;
    }
    // Any moment of play with an assist marks the whole run, and turning it off again does not
    // unmark it. What is chosen before the play button moves nothing, so it counts from there.
    SteeringChoice::AddAssist(m_assists, SteeringChoice::SpeedAssist(data->gameSpeed));
    if (data->assistedSteering) {
        SteeringChoice::AddAssist(m_assists, SteeringChoice::kSteering);
    }
    // OnceAssisted runs a single time, before this run can raise the assisted best. Reading that
    // best again later would measure the run against itself.
    if (!m_assisted && !m_assists.empty()) {
        m_assisted = true;
        OnceAssisted(*data);
    }
}

void GameManager::OnceAssisted(const GameData& data) {
    if (!m_endless) {
        return;
    }
    // An assisted climb is measured against the assisted best only; the daily best is the day's
    // record of a climb without help, so an assisted one never holds it.
    m_bestHeightBefore =
        m_dailyDate.empty() ? data.endlessAssistedBestHeight : std::numeric_limits<int>::max();
}

// Runs every frame from Update, so the level completes on the first frame of play with enough
// points; a required score of 0 completes it at once. Progress is saved before EndGame, which
// saves only for endless runs.
void GameManager::CheckGoal() {
    if (!m_levelItem.dataSO || state != GameState::Playing || m_score < m_levelItem.dataSO->scoreRequired) {
        return;
    }
    if (GameData* data = GameData::Ins()) {
        if (LevelData* level = data->GetLevelData(data->curLevelId)) {
            level->isPassed = true;
        }
        // Past the last level there is nothing to unlock.
        if (LevelData* next = data->GetLevelData(data->curLevelId + 1)) {
            next->isUnlocked = true;
            UpdateQuests(QuestType::LevelUnlock, 1, true);
        }
        data->SaveData();
    }
    EndGame(Veilbox::DialogType::LevelCompleted, GameState::Completed);
}

void GameManager::Gameover() {
    EndGame(Veilbox::DialogType::Gameover, GameState::Gameover);
}

// Both ways of ending a run meet here, and a repeated call with the same end state does nothing,
// so there is no second dialog or trace.
void GameManager::EndGame(Veilbox::DialogType dialogType, GameState endState) {
    if (endState == state) {
        return;
    }
    // Has to come before SetState, because TakeAssists ignores everything once the state is no
    // longer Playing.
    TakeAssists();
    SetState(endState);
    Vibration::Play(endState == GameState::Gameover ? Vibration::Kind::Death : Vibration::Kind::Completed);
    eng::Json end{{"state", ToString(endState)},
                  {"score", m_score},
                  {"stars", m_stars},
                  {"frames", GetTime().frameCount}};
    if (m_assisted) {
        end["assists"] = m_assists;
    }
    if (m_endless) {
        end["height"] = m_height;
        end["best"] = HasBestHeight();
        if (!m_dailyDate.empty()) {
            end["daily"] = m_dailyDate;
        }
        RaiseBestHeight();
        SaveData();
    }
    eng::Trace::Emit("run_end", end);
    Timer::Schedule(*this, kResultDialogDelay, [dialogType] {
        if (Veilbox::DialogDB* dialogs = Veilbox::DialogDB::Ins()) {
            dialogs->Show(dialogType, Veilbox::ShowType::REPLACE_CURRENT);
        }
    });
    if (AudioController* audio = AudioController::Ins()) {
        audio->StopPlayMusic();
    }
}

// The state should change only through here, as this also keeps the screen lock and the trace in
// step with it.
void GameManager::SetState(GameState next) {
    state = next;
    KeepScreenAwake(GetWorld(), next == GameState::Playing);
    eng::Trace::Emit("run_state", [&] { return eng::Json{{"state", ToString(next)}}; });
}

void GameManager::SetLastPlatformSpawned(Platform* platform) {
    m_lastPlatformSpawned = platform;
}

void GameManager::SetLastObjCanJump(eng::GameObject* object) {
    m_lastObjCanJump = object;
}

bool GameManager::IsPlatformLanded(int id) const {
    return std::find(m_platformLandedIds.begin(), m_platformLandedIds.end(), id) != m_platformLandedIds.end();
}

// The saved records are updated in memory first, then written, then the listeners are told, so a
// listener that reads the save finds this score in it. The total stops at the integer limit
// instead of wrapping.
void GameManager::AddScore(int scoreToAdd) {
    if (state != GameState::Playing) {
        return;
    }
    m_score = eng::SaturatingAdd(m_score, scoreToAdd);
    if (m_endless) {
        // No goal, so no stars and no level's best; the height climbed so far rides on this save.
        RaiseBestHeight();
    } else {
        StarsCaculate();
        if (LevelData* level = CurrentLevelData()) {
            level->SetBestScore(m_score);
        }
    }
    UpdateQuests(QuestType::ScoreReach, m_score, false);
    SaveData();
    onScoreChanged.Invoke(m_score);
    if (m_levelItem.dataSO && !m_endless) {
        onGoalProgress.Invoke(m_score, m_levelItem.dataSO->scoreRequired);
    }
    eng::Trace::Emit("score", [&] {
        return eng::Json{{"added", scoreToAdd}, {"total", m_score}, {"stars", m_stars}};
    });
}

// Rates the score against the required one, from three stars down. With a `twoStarRate` of 0.7,
// two stars start at a ratio of 0.7 and one star at 0.3. The saved stars only rise, while
// `m_stars` shows this run alone.
void GameManager::StarsCaculate() {
    const LevelManager* levels = LevelManager::Ins();
    if (!levels || !m_levelItem.dataSO) {
        return;
    }
    const int required = m_levelItem.dataSO->scoreRequired;
    int stars = 0;
    if (required == 0) {
        // The ratio is infinite for any score and undefined for none.
        stars = m_score > 0 ? 3 : 0;
    } else {
        const float ratio = static_cast<float>(m_score) / static_cast<float>(required);
        if (ratio >= levels->threeStarRate) {
            stars = 3;
        } else if (ratio >= levels->twoStarRate) {
            stars = 2;
        } else if (ratio >= 1.0f - levels->twoStarRate) {
            stars = 1;
        }
    }
    m_stars = stars;
    if (LevelData* level = CurrentLevelData(); level && level->stars < m_stars) {
        // Star quests count the level's best: take the old count back, then add the new one.
        UpdateQuests(QuestType::Stars, -level->stars, true);
        level->SetStars(m_stars);
        UpdateQuests(QuestType::Stars, m_stars, true);
        SaveData();
    }
    onStarsChanged.Invoke(m_stars);
}

// Unlike AddScore this has no state test, so coins picked up after the run has ended still count.
// Without save data nothing is added, not even to the run's own count.
void GameManager::AddCoin(int coinToAdd) {
    GameData* data = GameData::Ins();
    if (!data) {
        return;
    }
    data->coin = eng::SaturatingAdd(data->coin, coinToAdd);
    m_runCoins = eng::SaturatingAdd(m_runCoins, coinToAdd);
    data->SaveData();
    onCoinsChanged.Invoke(data->coin);
    eng::Trace::Emit("coins", [&] { return eng::Json{{"added", coinToAdd}, {"total", data->coin}}; });
}

// Equal counts as best, because AddScore has already handed this run's score to the record. A
// stored 0 means there is no best yet, and an endless run has no level best at all.
bool GameManager::HasBestScore() const {
    const LevelData* level = m_endless ? nullptr : CurrentLevelData();
    return level && level->bestScore != 0 && m_score >= level->bestScore;
}

bool GameManager::HasNewStars() const {
    const LevelData* level = m_endless ? nullptr : CurrentLevelData();
    return level && level->stars != 0 && m_stars >= level->stars;
}

bool GameManager::IsPlayerDead() const {
    const Player* player = GetPlayer();
    return player && player->IsDead();
}

void GameManager::ReportEnemyKill() {
    UpdateQuests(QuestType::EnemyKill, 1, true);
    Vibration::Play(Vibration::Kind::Stomp);
    eng::Trace::Emit("enemy_killed", [&] { return eng::Json{{"score", m_score}}; });
}

// Levels grow by one with their id, so id 0 gives 1 and id 4 gives 5; the climb uses the value its
// curve gave at the last placement.
int GameManager::BonusMultiplier() const {
    return m_endless ? m_bonusMultiplier : CurLevelId() + 1;
}

int GameManager::CurLevelId() const {
    const GameData* data = GameData::Ins();
    return data ? data->curLevelId : 0;
}

} // namespace Torvik::Aeloria
