#pragma once

#include "app/gameplay/HudBuilder.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/UIText.h"
#include "game/player/GamepadController.h"
#include "game/run/LevelManager.h"
#include "game/ui/GUIManager.h"

#include <gtest/gtest.h>

#include <string>

namespace Torvik::Aeloria::test {

/// The gameplay scene's HUD as the game lays it out, on a world stepped by hand, with the level
/// manager's star shares at two stars 0.6 and three stars 0.9.
class GUIManagerFixture : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    GUIManagerFixture() {
        world.Build([this] {
            levels = &world.CreateObject("LevelManager").AddComponent<LevelManager>();
            levels->twoStarRate = 0.6f;
            levels->threeStarRate = 0.9f;
            pad = &world.CreateObject("GamepadController").AddComponent<GamepadController>();
            gui = &world.CreateObject("GUIManager").AddComponent<GUIManager>();
            HudBuilder::Build(world, *gui, *pad);
        });
        world.RunFrame(kFrame);
    }

    void Step(double seconds) {
        for (double t = 0.0; t < seconds - 1e-9; t += kFrame) {
            world.RunFrame(kFrame);
        }
    }
    eng::GameObject& Named(const std::string& name) const {
        eng::GameObject* object = world.FindObject(name);
        EXPECT_NE(object, nullptr) << name;
        return *object;
    }
    std::string TextOf(const std::string& name) const {
        return Named(name).GetComponent<eng::UIText>()->text;
    }
    /// The centre of a HUD element on the logical screen (y up).
    eng::Vec2 CentreOf(const std::string& name) const {
        const eng::Rect rect = Named(name).GetComponent<eng::RectTransform>()->ScreenRect();
        return {rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f};
    }
    /// One pointer event at `screen` (y up), then a frame.
    void Pointer(eng::PointerEvent::Kind kind, eng::Vec2 screen, int finger) {
        input.InjectPointer({kind, finger, eng::Screen::ToPointer(screen)});
        world.RunFrame(kFrame);
    }

    eng::World world{11};
    eng::Input& input = world.AddService<eng::Input>();
    eng::UISystem& ui = world.AddService<eng::UISystem>();
    LevelManager* levels = nullptr;
    GamepadController* pad = nullptr;
    GUIManager* gui = nullptr;
};

} // namespace Torvik::Aeloria::test
