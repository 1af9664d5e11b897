/*
 * Builds a small but complete run on real physics for the player tests and gives them handles to
 * drive and read it. The constructor sets up gravity, collisions, tracing and the managers;
 * StartRun then adds the controller, which brings in the player from its template and platforms
 * from the pools. Tests advance the world with Step or StepUntil, move the player with Throw, and
 * read results through traced events, the dialog journal and the saved data. The accessors for the
 * player work only after StartRun.
 */
#pragma once

#include "engine/core/Json.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/trace/Trace.h"
#include "framework/config/ConfigController.h"
#include "framework/dialogs/DialogDB.h"
#include "framework/dialogs/DialogTestKit.h"
#include "framework/pooling/PoolersManager.h"
#include "game/GameLayers.h"
#include "game/data/GameData.h"
#include "game/data/PlayerShop.h"
#include "game/data/QuestManager.h"
#include "game/player/DetectPlatformByLine.h"
#include "game/player/GamepadController.h"
#include "game/player/GroundChecking.h"
#include "game/player/HitBox.h"
#include "game/player/Player.h"
#include "game/player/PlayerTuning.h"
#include "game/run/GameManager.h"
#include "game/run/LevelManager.h"
#include "game/ui/GUIManager.h"
#include "game/world/Breakable.h"
#include "game/world/HozMovingController.h"
#include "game/world/Platform.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Torvik::Aeloria::test {

/// A gameplay scene on real physics: the persisting managers, the HUD front and the steering
/// holder, three levels of one platform kind, and a character template with its landing
/// collider, stomp probe and score line. The run's controller is added by `StartRun`, so a test
/// can set the scene up first. Quests: one of each kind that the run reports, in `kQuestOf`.
class RunScene : public ::testing::Test {
protected:
    static constexpr float kPlatformWidth = 1.6f;
    static constexpr float kPlatformHeight = 0.3f;
    /// The base bonus of every platform placed with `Init`.
    static constexpr int kPlatformBonus = 2;
    static constexpr float kProbeRadius = 0.2f;

    /// Quest ids by the kind they count.
    enum Quests { kLevelUnlockQuest, kEnemyKillQuest, kScoreReachQuest, kStarsQuest, kQuestCount };

    // Tracing has to keep its lines for `Events` to find anything, and gravity and layers are set
    // before the managers and their objects exist.
    RunScene() {
        physics.SetGravity({0.0f, -PlayerTuning::kWorldGravity});
        GameLayers::ConfigureCollisionMatrix(physics);
        trace.KeepLines(true);
        // Only three of the dialog slots get a template, so misuse is not asserted during a test;
        // the setting is static, and the destructor turns it back on for other tests.
        Veilbox::DialogDB::SetAssertOnMisuse(false);
        BuildManagers();
    }
    ~RunScene() override { Veilbox::DialogDB::SetAssertOnMisuse(true); }

    /// Adds the run's controller with `settings` applied, and runs its set-up frame.
    GameManager& StartRun(const std::function<void(GameManager&)>& settings = {}) {
        world.Build([&] {
            run = &world.CreateObject("GameManager").AddComponent<GameManager>();
            run->startingPlatform = 0;
            // A margin of half the view puts every platform on x = 0.
            run->xSpawnOffset = 4.5f;
            run->minYspawnPos = 2.0f;
            run->maxYspawnPos = 2.0f;
            // Runs last and inside the same Build, so a test can override the defaults above; an
            // empty function is skipped.
            if (settings) {
                settings(*run);
            }
        });
        Step();
        return *run;
    }
    /// Makes the next run the endless climb on this scene's platforms, without a goal, with
    /// `curve`.
    void ChooseEndless(const EndlessCurve& curve) {
        // Copied, because the three levels share `level`; clearing the goal on the original would
        // take it from them as well.
        auto endless = std::make_shared<LevelDataSO>(*level);
        endless->scoreRequired = 0;
        levels->endless = {endless};
        levels->endlessCurve = curve;
        levels->endlessChosen = true;
    }
    /// Starts the run and presses the play button.
    GameManager& StartPlaying(const std::function<void(GameManager&)>& settings = {}) {
        StartRun(settings);
        run->PlayGame();
        return *run;
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            // A frame lasts exactly one fixed time step, so counting frames is counting physics
            // steps.
            world.RunFrame(eng::Time::kFixedDeltaTime);
        }
    }
    /// Steps until `done` holds, at most `maxFrames` frames; whether it came to hold.
    bool StepUntil(const std::function<bool()>& done, int maxFrames = 400) {
        // `done` is asked before each step, so a condition that already holds costs no frame. With
        // 400 frames it is asked up to 401 times, the last time after the final step; conditions
        // that also gather values rely on that.
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) {
                return true;
            }
            Step();
        }
        return done();
    }

    // Follows `run` without a check, so it needs a StartRun first; the accessors below build on
    // it.
    Player& ThePlayer() const { return *run->GetPlayer(); }
    eng::Rigidbody2D& Body() const { return *ThePlayer().Rb(); }
    eng::Vec2 PlayerPosition() const { return ThePlayer().GetTransform().Position(); }
    GroundChecking& Feet() const { return *ThePlayer().groundChecking; }
    DetectPlatformByLine& Line() const { return *ThePlayer().platDetect; }
    /// Puts the player at `position` moving at `velocity`.
    void Throw(eng::Vec2 position, eng::Vec2 velocity) {
        // Changes only place and speed: the player's state and landing collider are not reset
        // here. The velocity is replaced, not added to, so `{}` means at rest.
        ThePlayer().GetTransform().SetPosition(position);
        Body().SetVelocity(velocity);
    }

    /// A plain platform placed as the run places them (id set, then `Init`), kind `None`.
    Platform& PlacePlatform(eng::Vec2 position, int id) {
        eng::GameObject& object = world.Instantiate(*platformTemplate, position);
        Platform& platform = *object.GetComponent<Platform>();
        platform.SetId(id);
        platform.Init();
        // Set after Init so that None is what stands, whatever Init left there.
        platform.type = GameObjectType::None;
        return platform;
    }
    /// A trigger box on `layer` tagged `tag` at `position`.
    eng::GameObject& PlaceThing(const std::string& name, const std::string& tag, int layer,
                                eng::Vec2 position, eng::Vec2 size = {0.6f, 0.6f}) {
        eng::GameObject& object = world.CreateObject(name);
        object.SetTag(tag);
        object.SetLayer(layer);
        object.GetTransform().SetPosition(position);
        object.AddComponent<eng::BoxCollider2D>(size).SetTrigger(true);
        return object;
    }

    /// The fields of every traced event called `event`, in order.
    std::vector<eng::Json> Events(const std::string& event) const {
        std::vector<eng::Json> found;
        for (const std::string& line : trace.Lines()) {
            // A line that does not parse turns into an empty value, which is no object and is
            // passed over. The whole trace is parsed again on every call, and each result is a
            // copy.
            eng::Json parsed = eng::ParseJson(line).ValueOr({});
            if (parsed.is_object() && parsed.value("event", "") == event) {
                found.push_back(parsed);
            }
        }
        return found;
    }
    /// The dialogs shown so far, as "show Gameover (5)".
    const std::vector<std::string>& DialogsShown() const { return dialogJournal; }

    // No range check here; the set-up fills ids 0 to 2.
    LevelData& Level(int id) { return data->levelDatas[static_cast<std::size_t>(id)]; }
    int QuestAmount(Quests quest) const { return data->questDatas[static_cast<std::size_t>(quest)].amount; }

    // Declared first because the services below are references into it, and members are
    // initialised in the order of declaration.
    eng::World world{777};
    eng::PhysicsWorld& physics = world.AddService<eng::PhysicsWorld>();
    eng::Input& input = world.AddService<eng::Input>();
    eng::Trace& trace = world.AddService<eng::Trace>();
    // Plain pointers to components owned by the world's objects. BuildManagers fills them, except
    // `run`, which is null until StartRun.
    GameData* data = nullptr;
    QuestManager* quests = nullptr;
    LevelManager* levels = nullptr;
    Cistern::PoolersManager* pools = nullptr;
    Veilbox::DialogDB* dialogs = nullptr;
    ConfigController* config = nullptr;
    GUIManager* gui = nullptr;
    GamepadController* pad = nullptr;
    GameManager* run = nullptr;
    std::shared_ptr<LevelDataSO> level = std::make_shared<LevelDataSO>();
    eng::TemplatePtr platformTemplate = PlatformTemplate();
    std::vector<std::string> dialogJournal;

private:
    void BuildManagers() {
        level->scoreRequired = 100;
        level->firstPlatform = "platform";
        level->map = "map";
        level->platforms = {{"platform", 1.0f}};
        auto pooler = std::make_shared<Cistern::ObjectPooler>();
        // The `id` set next is the key that `firstPlatform` and `platforms` use above, in lower
        // case unlike the pool's first argument.
        Cistern::Pool pool("Platform", platformTemplate, nullptr, 4, "");
        pool.id = "platform";
        pooler->pools = {pool, EmptyPool("map"), EmptyPool("vfx")};
        world.Build([&] {
            eng::GameObject& managers = world.CreateObject("Managers");
            data = &managers.AddComponent<GameData>();
            quests = &managers.AddComponent<QuestManager>();
            PlayerShop& shop = managers.AddComponent<PlayerShop>();
            shop.players = {{"tester", 0, "player", PlayerTemplate(), "", "Tester"}};
            levels = &managers.AddComponent<LevelManager>();
            levels->threeStarRate = 0.9f;
            levels->twoStarRate = 0.6f;
            // One LevelDataSO stands for three levels, so a change to `level` shows in each of
            // them.
            levels->levels = {{level}, {level}, {level}};
            config = &managers.AddComponent<ConfigController>();
            // On mobile by default, which keeps the keyboard out; desktop tests switch it off.
            config->config.isOnMobile = true;
            pools = &world.CreateObject("PoolersManager").AddComponent<Cistern::PoolersManager>();
            pools->objectPoolers = {pooler};
            dialogs = &world.CreateObject("DialogDB").AddComponent<Veilbox::DialogDB>();
            // Slots are indexed by the DialogType value, so the values used below must stay under
            // 15; the slots not filled there remain empty.
            dialogs->baseDialogs.resize(15);
            for (const Veilbox::DialogType kind :
                 {Veilbox::DialogType::Gameover, Veilbox::DialogType::LevelCompleted,
                  Veilbox::DialogType::ChoseControl}) {
                dialogs->baseDialogs[static_cast<std::size_t>(kind)] = DialogTemplate();
            }
            eng::GameObject& scene = world.CreateObject("Scene");
            gui = &scene.AddComponent<GUIManager>();
            pad = &scene.AddComponent<GamepadController>();
        });
        // The three entries match the three levels by index, as the single entry in `playerDatas`
        // matches the one character in the shop.
        data->levelDatas = {{true, false, 0, 0}, {false, false, 0, 0}, {false, false, 0, 0}};
        data->playerDatas = {{}};
        data->isControlConfirmed = true;
        data->controlType = MobileControlType::Touch;
        // `quests` and `questDatas` are indexed alike by the Quests enum; both get kQuestCount
        // entries, and QuestAmount reads the second.
        quests->quests.resize(kQuestCount);
        quests->quests[kLevelUnlockQuest].type = QuestType::LevelUnlock;
        quests->quests[kEnemyKillQuest].type = QuestType::EnemyKill;
        quests->quests[kScoreReachQuest].type = QuestType::ScoreReach;
        quests->quests[kStarsQuest].type = QuestType::Stars;
        data->questDatas.assign(kQuestCount, {});
    }

    /// A pool of empty objects (backdrops, effects).
    static Cistern::Pool EmptyPool(const std::string& key) {
        // The inner function takes `key` by value, because the template is used after this call
        // has returned.
        Cistern::Pool pool(
            key,
            eng::MakeTemplate(key, [key](eng::World& w) -> eng::GameObject& { return w.CreateObject(key); }),
            nullptr, 1, "");
        pool.id = key;
        return pool;
    }

    eng::TemplatePtr DialogTemplate() {
        // Captures the fixture, so the dialogs write to this test's own journal; the template must
        // not be used after the fixture is gone.
        return eng::MakeTemplate("Dialog", [this](eng::World& w) -> eng::GameObject& {
            eng::GameObject& object = w.CreateObject("Dialog");
            object.AddComponent<Veilbox::test::ProbeDialog>(&dialogJournal);
            return object;
        });
    }

    static eng::TemplatePtr PlatformTemplate() {
        return eng::MakeTemplate("Platform", [](eng::World& w) -> eng::GameObject& {
            eng::GameObject& root = w.CreateObject("Platform");
            root.SetTag("Platform");
            root.SetLayer(GameLayers::kPlatform);
            root.AddComponent<eng::BoxCollider2D>(eng::Vec2{kPlatformWidth, kPlatformHeight});
            root.AddComponent<HozMovingController>();
            Breakable& breakable = root.AddComponent<Breakable>();
            breakable.normalLayer = GameLayers::kPlatform;
            breakable.invisiblelLayer = GameLayers::kBroken;
            breakable.vfxPool = "vfx";
            Platform& platform = root.AddComponent<Platform>();
            platform.minScore = kPlatformBonus;
            // The upper end is left out, so 2 to 3 gives exactly kPlatformBonus each time.
            platform.maxScore = kPlatformBonus + 1;
            return root;
        });
    }

    /// The character: a dynamic body with a trigger box on the player layer; a solid landing
    /// collider under it on the feet layer; the stomp probe just below the feet; the score line;
    /// the rocket visual, hidden.
    static eng::TemplatePtr PlayerTemplate() {
        return eng::MakeTemplate("Player", [](eng::World& w) -> eng::GameObject& {
            eng::GameObject& root = w.CreateObject("Player");
            root.SetTag("Player");
            root.SetLayer(GameLayers::kPlayer);
            root.AddComponent<eng::Rigidbody2D>().SetGravityScale(PlayerTuning::kGravityScale);
            // The body only reports touches; landing on platforms is left to the solid Feet box,
            // which is off while the player rises from a bounce.
            root.AddComponent<eng::BoxCollider2D>(eng::Vec2{0.8f, 0.8f}).SetTrigger(true);
            Player& player = root.AddComponent<Player>();
            player.jumpForce = PlayerTuning::kJumpForce;
            player.moveSpeed = PlayerTuning::kMoveSpeed;
            player.rotCtrSpeed = PlayerTuning::kRotCtrSpeed;

            eng::GameObject& feet = Child(w, root, "Feet", {0.0f, -0.3f});
            feet.SetLayer(GameLayers::kPlayerFeet);
            feet.AddComponent<eng::BoxCollider2D>(eng::Vec2{0.5f, 0.1f});
            player.groundChecking = &feet.AddComponent<GroundChecking>();

            // With a radius of 0.2 around -0.45 the probe reaches down to -0.65, which is 0.25
            // below the body, so a stomp is seen before the falling body touches the enemy.
            HitBox& probe = Child(w, root, "HitBox", {0.0f, -0.45f}).AddComponent<HitBox>();
            probe.checkingLayer = GameLayers::Mask(GameLayers::kEnemy) | GameLayers::Mask(GameLayers::kItem);
            probe.checkingRadius = kProbeRadius;

            DetectPlatformByLine& line = Child(w, root, "Line", {}).AddComponent<DetectPlatformByLine>();
            line.checkingLayer = GameLayers::Mask(GameLayers::kPlatform);
            player.platDetect = &line;

            eng::GameObject& rocket = Child(w, root, "RocketSp", {});
            rocket.SetActive(false);
            player.rocketSp = &rocket;
            return root;
        });
    }
    static eng::GameObject& Child(eng::World& w, eng::GameObject& parent, const std::string& name,
                                  eng::Vec2 localPosition) {
        eng::GameObject& child = w.CreateObject(name);
        // Parented before it is placed, so that `localPosition` counts from the parent and the
        // child moves along with it.
        child.GetTransform().SetParent(&parent.GetTransform(), false);
        child.GetTransform().SetLocalPosition(localPosition);
        return child;
    }
};

} // namespace Torvik::Aeloria::test
