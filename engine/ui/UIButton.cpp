/*
 * Turns pointer callbacks and key presses into a button's look and its click event. State changes
 * end in ShowState, which pushes a tint and an override picture to the image.
 */
#include "engine/ui/UIButton.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UIImage.h"

namespace eng {

void UIButton::Awake() {
    if (!targetGraphic) {
        targetGraphic = Owner().GetComponent<UIImage>();
    }
    ShowState();
}

// UISystem sends no pointer up to a disabled component, so a press still held is dropped here.
void UIButton::OnDisable() {
    m_pressed = false;
    ShowState();
}

void UIButton::SetInteractable(bool interactable) {
    m_interactable = interactable;
    if (!interactable) {
        m_pressed = false;
    }
    ShowState();
}

void UIButton::OnPointerDown(const PointerData& pointer) {
    (void)pointer;
    if (m_interactable) {
        m_pressed = true;
        ShowState();
    }
}

void UIButton::OnPointerUp(const PointerData& pointer) {
    (void)pointer;
    m_pressed = false;
    ShowState();
}

void UIButton::OnPointerClick(const PointerData& pointer) {
    (void)pointer;
    Press();
}

void UIButton::Press() {
    // UISystem's handler lookup ignores interactability, so this test is what stops clicks on a
    // switched-off button.
    if (m_interactable && IsActiveAndEnabled()) {
        onClick.Invoke();
    }
}

void UIButton::ShowState() {
    UIImage* image = targetGraphic.Get();
    if (!image) {
        return;
    }
    image->SetStateTint(!m_interactable ? disabledColor : m_pressed ? pressedColor : normalColor);
    image->SetOverrideImage(m_pressed ? pressedImage : std::string());
}

} // namespace eng
