#pragma once

#include "../data/SaveDataFixture.h"

#include "app/AppContext.h"
#include "app/dialogs/DialogTemplates.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/UIText.h"
#include "framework/dialogs/DialogDB.h"
#include "game/audio/AudioController.h"
#include "game/ui/MainUI.h"

#include <string>

namespace Torvik::Aeloria::testing {

/// The save data's managers plus the UI, a silent audio controller, the dialog manager with the
/// game's dialog templates and the menu screen's counter and quest button.
class DialogScreenFixture : public SaveDataFixture {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    void SetUp() override {
        SaveDataFixture::SetUp();
        world->AddService<eng::Input>();
        world->AddService<eng::UISystem>();
        audio = &world->AddService<eng::Audio>(eng::Audio::Mode::Silent);
        eng::GameObject& managers = world->CreateObject("DialogManagers");
        dialogs = &managers.AddComponent<Veilbox::DialogDB>();
        sound = &managers.AddComponent<AudioController>();
        sound->sfxAus = managers.AddComponent<eng::AudioSource>();
        sound->unlocked = eng::AudioClip::MakeSilent("unlocked", 0.2);
        sound->coinReward = eng::AudioClip::MakeSilent("coinReward", 0.2);
        AppContext context;
        dialogs->baseDialogs = DialogTemplates::Make(context);
        world->Build([this] {
            eng::GameObject& screen = world->CreateObject("MainUI");
            menu = &screen.AddComponent<MainUI>();
            menu->coinCountingTxt = screen.AddComponent<eng::UIText>();
            menu->questBtn = world->CreateObject("QuestButton");
        });
        world->RunFrame(kFrame);
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            world->RunFrame(kFrame);
        }
    }

    /// The first live object of that name taking part in the frame.
    eng::GameObject* Find(const std::string& name) const { return world->FindObject(name); }

    template <class T> T* Current() const { return dynamic_cast<T*>(dialogs->current.Get()); }

    void Pointer(eng::PointerEvent::Kind kind, eng::Vec2 screen) {
        world->FindService<eng::Input>()->InjectPointer({kind, 0, eng::Screen::ToPointer(screen)});
        world->RunFrame(kFrame);
    }
    /// Presses and lets go at the centre of the named object's rectangle.
    void Tap(const std::string& name) {
        eng::GameObject* object = Find(name);
        ASSERT_NE(object, nullptr) << name;
        const eng::Rect rect = object->GetComponent<eng::RectTransform>()->ScreenRect();
        const eng::Vec2 centre{rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f};
        Pointer(eng::PointerEvent::Kind::Down, centre);
        Pointer(eng::PointerEvent::Kind::Up, centre);
    }
    /// Presses at `from`, moves to `to` in `steps` frames and lets go there.
    void Drag(eng::Vec2 from, eng::Vec2 to, int steps) {
        Pointer(eng::PointerEvent::Kind::Down, from);
        for (int i = 1; i <= steps; ++i) {
            Pointer(eng::PointerEvent::Kind::Move,
                    eng::Lerp(from, to, static_cast<float>(i) / static_cast<float>(steps)));
        }
        Pointer(eng::PointerEvent::Kind::Up, to);
    }

    eng::Audio* audio = nullptr;
    Veilbox::DialogDB* dialogs = nullptr;
    AudioController* sound = nullptr;
    MainUI* menu = nullptr;
};

} // namespace Torvik::Aeloria::testing
