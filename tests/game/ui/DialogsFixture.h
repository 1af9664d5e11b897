#pragma once

#include "app/AppContext.h"
#include "app/dialogs/DialogTemplates.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UISystem.h"
#include "framework/dialogs/DialogDB.h"
#include "game/audio/AudioController.h"
#include "game/data/GameData.h"
#include "game/run/LevelManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Torvik::Aeloria::test {

/// The menu's persisting managers with the game's real dialog templates, silent audio whose
/// plays are journalled, and two empty scenes to go to. `levelCount` levels, goals 100, 200, ...
/// except the second level's 1500; only the first is unlocked.
class DialogsFixture : public ::testing::Test {
protected:
    static constexpr int kLevelCount = 6;

    DialogsFixture() {
        world.RegisterScene("Menu", [](eng::World&) {});
        world.RegisterScene("Gameplay", [](eng::World&) {});
        world.Build([this] {
            eng::GameObject& managers = world.CreateObject("Managers");
            data = &managers.AddComponent<GameData>();
            levels = &managers.AddComponent<LevelManager>();
            for (int i = 0; i < kLevelCount; ++i) {
                auto level = std::make_shared<LevelDataSO>();
                level->scoreRequired = i == 1 ? 1500 : 100 * (i + 1);
                levels->levels.push_back({level});
            }
            audio = &managers.AddComponent<AudioController>();
            audio->musicAus = managers.AddComponent<eng::AudioSource>();
            audio->sfxAus = managers.AddComponent<eng::AudioSource>();
            audio->win = eng::AudioClip::MakeSilent("win", 1.0);
            audio->lose = eng::AudioClip::MakeSilent("lose", 1.0);
            audio->btnClick = eng::AudioClip::MakeSilent("btnClick", 0.1);
            dialogs = &world.CreateObject("DialogDB").AddComponent<Veilbox::DialogDB>();
            dialogs->baseDialogs = DialogTemplates::Make(context);
        });
        data->levelDatas.assign(kLevelCount, {});
        data->levelDatas[0].isUnlocked = true;
        Step();
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            world.RunFrame(eng::Time::kFixedDeltaTime);
        }
    }

    /// Opens a dialog of `kind` as a menu button does; the dialog in front afterwards, held so
    /// that a tap which closes it empties the handle instead of leaving it dangling.
    template <class D> eng::Ref<D> Open(Veilbox::DialogType kind) {
        dialogs->Show(kind, Veilbox::ShowType::REPLACE_CURRENT);
        return dynamic_cast<D*>(dialogs->current.Get());
    }

    /// Clicks the live UI button called `name`, as a tap on it would.
    void Click(const std::string& name) {
        eng::GameObject* object = world.FindObject(name);
        ASSERT_TRUE(object) << name;
        eng::UIButton* button = object->GetComponent<eng::UIButton>();
        ASSERT_TRUE(button) << name;
        button->onClick.Invoke();
    }

    /// The clips played so far, in order.
    std::vector<std::string> Played() const {
        std::vector<std::string> clips;
        for (const auto& play : sound.Journal()) {
            clips.push_back(play.clip);
        }
        return clips;
    }

    eng::World world;
    eng::Audio& sound = world.AddService<eng::Audio>(eng::Audio::Mode::Silent);
    eng::Input& input = world.AddService<eng::Input>();
    eng::UISystem& ui = world.AddService<eng::UISystem>();
    AppContext context;
    GameData* data = nullptr;
    LevelManager* levels = nullptr;
    AudioController* audio = nullptr;
    Veilbox::DialogDB* dialogs = nullptr;
};

} // namespace Torvik::Aeloria::test
