/*
 * Creates the managers that live across scene loads and fills them from the application context.
 * Each helper makes named objects, adds a component to them and assigns its public fields:
 * progress and roster, sounds, level and pool data, then dialogs. Data flows one way, since the
 * helpers see the context as const. All of it runs inside a single world build.
 */
#include "app/scenes/PersistentManagers.h"

#include "app/AppContext.h"
#include "app/menu/ScreenFaderBuilder.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "framework/config/ConfigController.h"
#include "framework/dialogs/DialogDB.h"
#include "framework/dialogs/SetCam.h"
#include "framework/pooling/PoolersManager.h"
#include "game/audio/AudioController.h"
#include "game/data/GameData.h"
#include "game/data/PlayerShop.h"
#include "game/data/QuestManager.h"
#include "game/run/LevelManager.h"
#include "game/world/ItemManager.h"

namespace Torvik::Aeloria {
namespace {

// Returns the new component by reference so that a caller can fill its fields in the same
// statement. The type has to be written out at each call, as no argument names it.
template <class Manager> Manager& AddManager(eng::World& world, const char* name) {
    return world.CreateObject(name).AddComponent<Manager>();
}

void BuildAudio(eng::World& world, const AppContext& context) {
    eng::GameObject& object = world.CreateObject("AudioController");
    AudioController& audio = object.AddComponent<AudioController>();
    // Two components of the same type sit on one object, so a lookup by type could not tell music
    // from effects; these two fields are what keeps them apart.
    audio.musicAus = object.AddComponent<eng::AudioSource>();
    audio.sfxAus = object.AddComponent<eng::AudioSource>();
    const SoundBank& sounds = context.sounds;
    audio.jump = sounds.Clip(GameSound::Jump);
    audio.enemyDead = sounds.Clip(GameSound::EnemyDead);
    audio.dead = sounds.Clip(GameSound::Dead);
    audio.breakablePlat = sounds.Clip(GameSound::BreakablePlat);
    audio.win = sounds.Clip(GameSound::Win);
    audio.lose = sounds.Clip(GameSound::Lose);
    audio.unlocked = sounds.Clip(GameSound::Unlocked);
    audio.coinReward = sounds.Clip(GameSound::CoinReward);
    audio.btnClick = sounds.Clip(GameSound::BtnClick);
    audio.bgms = sounds.Playlist(GamePlaylist::Run);
    audio.menus = sounds.Playlist(GamePlaylist::Menu);
}

void BuildProgress(eng::World& world, const AppContext& context) {
    GameData& data = AddManager<GameData>(world, "GameData");
    // Level count first, roster size second: 30 levels and 4 players give {30, 4}. Both are
    // counted from the same lists that LevelManager and PlayerShop receive, so a change of source
    // here must be made there too.
    data.bounds = {static_cast<int>(context.gameContent.levels.size()),
                   static_cast<int>(context.progress.players.size())};

    PlayerShop& shop = AddManager<PlayerShop>(world, "PlayerShop");
    shop.players = context.progress.players;
    // Taken by reference so that the link lands in the shop's own items. An item whose key has no
    // template gets null instead of being dropped, which keeps the shop's items in step with the
    // progress list.
    for (PlayerShopItem& item : shop.players) {
        const auto found = context.playerTemplates.find(item.playerKey);
        item.playerPb = found == context.playerTemplates.end() ? nullptr : found->second;
    }

    AddManager<QuestManager>(world, "QuestManager").quests = context.progress.quests;

    ConfigController& config = world.CreateObject("ConfigController").AddComponent<ConfigController>();
    config.config = context.progress.config;
}

void BuildRunData(eng::World& world, const AppContext& context) {
    LevelManager& levels = AddManager<LevelManager>(world, "LevelManager");
    levels.threeStarRate = context.gameContent.threeStarRate;
    levels.twoStarRate = context.gameContent.twoStarRate;
    levels.levels = context.gameContent.levels;
    levels.endless = context.gameContent.endless;
    levels.endlessCurve = context.gameContent.endlessCurve;
    levels.endlessZones = context.gameContent.endlessZones;
    levels.contentStamp = context.contentStamp;
    levels.layoutSeedOverride = context.layoutSeed;

    AddManager<ItemManager>(world, "ItemManager").items = context.gameContent.items;

    Cistern::PoolersManager& pools = AddManager<Cistern::PoolersManager>(world, "PoolersManager");
    pools.dontDestroyOnloadPool = context.gameContent.pools.dontDestroyOnloadPool;
    pools.objectPoolers = context.gameContent.pools.poolers;
}

void BuildDialogs(eng::World& world, const AppContext& context) {
    AddManager<Veilbox::DialogDB>(world, "DialogDB").baseDialogs = context.dialogTemplates;
    AddManager<Veilbox::SetCam>(world, "SetCam");
}

} // namespace

// The helpers fill fields after AddComponent has returned. That works because the managers wake
// with the build as a whole, so moving a helper out of it could let a manager wake without its
// data or its neighbours.
void PersistentManagers::Build(eng::World& world, AppContext& context) {
    // Inside one build so that every manager can find the others when it wakes.
    world.Build([&] {
        BuildProgress(world, context);
        BuildAudio(world, context);
        BuildRunData(world, context);
        BuildDialogs(world, context);
        ScreenFaderBuilder::Build(world, context);
    });
}

} // namespace Torvik::Aeloria
