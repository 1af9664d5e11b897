#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerData.h"

#include <string>

namespace eng {

class UIImage;

/// A button: a click (pointer down and up on it) raises `onClick`. While pressed its picture is
/// tinted with `pressedColor` and, when `pressedImage` is set, swapped for that picture; while not
/// interactable it is tinted with `disabledColor` and ignores the pointer. Its picture (the
/// `UIImage` on its object unless `targetGraphic` names another) also makes it hittable.
class UIButton : public Component, public PointerHandler {
public:
    /// Raised on every click, after the press has ended.
    Event<> onClick;

    Ref<UIImage> targetGraphic;
    Color normalColor = Color::White();
    Color pressedColor = Color::FromBytes(200, 200, 200);
    Color disabledColor = Color::FromBytes(200, 200, 200, 128);
    /// Picture shown while pressed; empty keeps the picture.
    std::string pressedImage;
    /// The button a screen or dialog presses on Space or Enter (Play, Resume, OK). The UI presses
    /// the front-most one that is in view and not covered.
    bool isMainButton = false;

    bool IsInteractable() const { return m_interactable; }
    /// Switches the button on or off; switched off, it shows `disabledColor` and takes no clicks.
    void SetInteractable(bool interactable);
    bool IsPressed() const { return m_pressed; }
    /// A click from outside the pointer (a key): raises `onClick` when the button is active and
    /// interactable, as a tap would.
    void Press();

    bool HandlesPress() const override { return true; }
    void OnPointerDown(const PointerData& pointer) override;
    void OnPointerUp(const PointerData& pointer) override;
    void OnPointerClick(const PointerData& pointer) override;

protected:
    void Awake() override;
    void OnDisable() override;

private:
    void ShowState();

    bool m_interactable = true;
    bool m_pressed = false;
};

} // namespace eng
