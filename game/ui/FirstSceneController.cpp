#include "game/ui/FirstSceneController.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/AppShell.h"
#include "framework/config/AdsController.h"
#include "framework/dialogs/DialogDB.h"
#include "game/audio/AudioController.h"
#include "game/data/DataBoot.h"
#include "game/data/GameData.h"
#include "game/run/LevelManager.h"
#include "game/ui/MainUI.h"

namespace Torvik::Aeloria {

void FirstSceneController::Start() {
    Boot();
    FillMenuCounters();
    if (AdsController* ads = AdsController::Ins()) {
        ads->HideBanner();
    }
}

void FirstSceneController::Boot() {
    BootHooks hooks;
    hooks.playMenuMusic = [] {
        // The controller is looked up when the hook runs, and without one the music is simply left
        // out. The volume and level hooks below follow the same pattern.
        if (AudioController* audio = AudioController::Ins()) {
            audio->PlayMusic(audio->menus, true);
        }
    };
    // Without an audio controller the save data keeps the volumes it was configured with.
    if (AudioController::Ins()) {
        // This hook is set only when a controller exists, which is why it reads the volumes
        // without a null check of its own.
        hooks.defaultVolumes = [] {
            const AudioController* audio = AudioController::Ins();
            // Music comes first and effects second, the same order in which `applyVolumes` takes
            // them.
            return std::pair{audio->musicVolume, audio->sfxVolume};
        };
    }
    hooks.applyVolumes = [](float musicVol, float soundVol) {
        if (AudioController* audio = AudioController::Ins()) {
            audio->SetMusicVolume(musicVol);
            audio->SetSoundVolume(soundVol);
        }
    };
    hooks.prepareLevels = [] {
        if (LevelManager* levels = LevelManager::Ins()) {
            levels->Init();
        }
    };
    DataBoot::Run(hooks);
}

void FirstSceneController::FillMenuCounters() {
    MainUI* menu = MainUI::Ins();
    const GameData* data = GameData::Ins();
    // Both counters need the menu and the save data, so if either is missing neither is filled.
    if (!menu || !data) {
        return;
    }
    menu->UpdateCoin();
    menu->UpdateBestScore(data->BestScore());
}

void FirstSceneController::Update() {
    if (!BackKeyWentDown(GetWorld())) {
        return;
    }
    Veilbox::DialogDB* dialogs = Veilbox::DialogDB::Ins();
    // A press that just closed the dialog in front is spent; the next one asks to quit.
    if (!dialogs || dialogs->IsShowing() || dialogs->BackKeyClosedThisFrame()) {
        return;
    }
    // Where the game cannot be quit (a browser tab), Back on the menu asks nothing.
    const eng::AppShell* shell = GetWorld().FindService<eng::AppShell>();
    if (shell && !shell->CanQuit()) {
        return;
    }
    dialogs->Show(Veilbox::DialogType::QuitGame, Veilbox::ShowType::REPLACE_CURRENT);
}

bool FirstSceneController::BackKeyWentDown(const eng::World& world) {
    const eng::Input* input = world.FindService<eng::Input>();
    // A world without an input service reads as no key press.
    return input && input->GetKeyDown(eng::Key::Back);
}

} // namespace Torvik::Aeloria
