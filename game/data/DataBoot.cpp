/*
 * Loads the save data, then sets up shop, levels, quests and volumes in that order, skipping
 * whichever is absent. Listeners attached just for the load start the menu music and, on OnInit,
 * fill in and save the default volumes.
 */
#include "game/data/DataBoot.h"

#include "game/data/GameData.h"
#include "game/data/PlayerShop.h"
#include "game/data/Pref.h"
#include "game/data/QuestManager.h"

#include <cassert>
#include <tuple>

namespace Torvik::Aeloria {

bool DataBoot::Run(const BootHooks& hooks) {
    GameData* data = GameData::Ins();
    assert(data && "the save data must exist before the boot runs");
    if (!data) {
        return false;
    }

    // The handlers live only as long as this boot.
    const auto loadedToken = data->OnDataLoaded.AddListener([&hooks] {
        if (hooks.playMenuMusic) {
            hooks.playMenuMusic();
        }
    });
    const auto initToken = data->OnInit.AddListener([&hooks, data] {
        if (hooks.defaultVolumes) {
            std::tie(data->musicVol, data->soundVol) = hooks.defaultVolumes();
        }
        data->SaveData();
        if (hooks.playMenuMusic) {
            hooks.playMenuMusic();
        }
    });

    data->LoadLocal();
    // Read before the flag is cleared below; afterwards the first launch could no longer be told
    // apart.
    const bool firstLaunch = Pref::GetIsFirstTime();
    // Both handlers hold a reference to hooks, which may not outlive this call, so they must not
    // stay registered.
    data->OnDataLoaded.RemoveListener(loadedToken);
    data->OnInit.RemoveListener(initToken);

    if (PlayerShop* shop = PlayerShop::Ins()) {
        shop->Init();
    }
    if (hooks.prepareLevels) {
        hooks.prepareLevels();
    }
    if (QuestManager* quests = QuestManager::Ins()) {
        quests->Init();
    }
    if (hooks.applyVolumes) {
        hooks.applyVolumes(data->musicVol, data->soundVol);
    }
    Pref::SetIsFirstTime(false);
    return firstLaunch;
}

} // namespace Torvik::Aeloria
