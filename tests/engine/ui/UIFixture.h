#pragma once

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UISystem.h"

#include <gtest/gtest.h>

#include <string>

namespace eng::test {

/// A world with input and the UI, fed pointer events by hand. Positions are logical screen px
/// with y up, like UI rectangles.
class UIFixture : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    UIFixture() : input(world.AddService<Input>()), ui(world.AddService<UISystem>()) {}

    Canvas& MakeCanvas(int sortingOrder = 0) {
        GameObject& object = world.CreateObject("Canvas");
        Canvas& canvas = object.AddComponent<Canvas>();
        canvas.sortingOrder = sortingOrder;
        return canvas;
    }

    /// A rectangle of `size` centred at `centre` in `parent` (the canvas spans the screen).
    GameObject& MakeRect(const std::string& name, GameObject& parent, Vec2 centre, Vec2 size) {
        GameObject& object = world.CreateObject(name);
        object.GetTransform().SetParent(&parent.GetTransform(), false);
        RectTransform::Place(object.AddComponent<RectTransform>(), Vec2::Zero(), centre, size);
        return object;
    }

    UIButton& MakeButton(const std::string& name, GameObject& parent, Vec2 centre, Vec2 size, int& clicks) {
        GameObject& object = MakeRect(name, parent, centre, size);
        object.AddComponent<UIImage>();
        UIButton& button = object.AddComponent<UIButton>();
        button.onClick.AddListener([&clicks] { ++clicks; });
        return button;
    }

    void Pointer(PointerEvent::Kind kind, Vec2 screen, int id = 0) {
        input.InjectPointer({kind, id, Screen::ToPointer(screen)});
        world.RunFrame(kFrame);
    }
    void Tap(Vec2 screen) {
        Pointer(PointerEvent::Kind::Down, screen);
        Pointer(PointerEvent::Kind::Up, screen);
    }
    /// Presses at `from`, moves to `to` in `steps` frames and lets go there.
    void Drag(Vec2 from, Vec2 to, int steps = 5) {
        Pointer(PointerEvent::Kind::Down, from);
        for (int i = 1; i <= steps; ++i) {
            Pointer(PointerEvent::Kind::Move,
                    Lerp(from, to, static_cast<float>(i) / static_cast<float>(steps)));
        }
        Pointer(PointerEvent::Kind::Up, to);
    }

    World world;
    Input& input;
    UISystem& ui;
};

} // namespace eng::test
