#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIButton.h"

#include <concepts>
#include <string>
#include <vector>

namespace eng {
class GameObject;
class UIImage;
class UISlider;
class World;
} // namespace eng

namespace Torvik::Aeloria {

/// The pieces the game's dialogs share beyond the UI kit: the dialog's root, buttons bound to a
/// dialog's operation with the click sound, star rows, volume sliders and the steering choice.
/// Positions and sizes are logical px, as in `UiKit`.
class DialogKit {
public:
    /// Dialogs draw over the screens and the HUD, under the screen fader.
    static constexpr int kSortingOrder = 100;

    struct Frame {
        /// The template's root: put the dialog component here.
        eng::GameObject& root;
        /// The panel to lay the content in.
        eng::GameObject& panel;
    };
    /// A dialog's canvas and frame: a titled panel of `panelSize` (the scene's overlay dims behind it).
    static Frame Make(eng::World& world, const std::string& name, const std::string& title,
                      eng::Vec2 panelSize);

    /// Calls `action` of `dialog` (an operation of its class or a base) on every click of `button`,
    /// with the click sound.
    template <class D, class Base>
    requires std::derived_from<D, Base>
    static eng::UIButton& Bind(eng::UIButton& button, D& dialog, void (Base::*action)()) {
        const eng::Ref<D> target(dialog);
        button.onClick.AddListener([target, action] {
            if (D* live = target.Get()) {
                (live->*action)();
            }
        });
        AddClickSound(button);
        return button;
    }
    /// The click sound on `button`.
    static void AddClickSound(eng::UIButton& button);

    /// `count` stars of `size` in a row centred at `position`, `spacing` apart, showing `art`.
    static std::vector<eng::Ref<eng::UIImage>> StarRow(eng::GameObject& parent, const std::string& name,
                                                       eng::Vec2 anchor, eng::Vec2 position, int count,
                                                       float size, float spacing, const std::string& art);

    /// A row: the `iconArt` picture, then a slider from 0 to 1 named `name`.
    static eng::UISlider& VolumeSlider(eng::GameObject& parent, const std::string& name,
                                       const std::string& iconArt, eng::Vec2 anchor, eng::Vec2 position);

    struct ControlChoice {
        eng::UIButton& tilt;
        eng::UIButton& touch;
        eng::GameObject& tiltMark;
        eng::GameObject& touchMark;
    };
    /// Two big choice buttons side by side, "Tilt" and "Touch", named `prefix` + "Tilt" and
    /// `prefix` + "Touch", each with a check mark that the dialog switches.
    static ControlChoice Control(eng::GameObject& parent, const std::string& prefix, eng::Vec2 anchor,
                                 eng::Vec2 position);
};

} // namespace Torvik::Aeloria
